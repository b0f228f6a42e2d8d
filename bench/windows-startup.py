#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The KUMIRO authors
"""Start-up of the Windows build under Wine, against Qt alone with the main window's design.

Each sample starts a probe afresh in the Wine prefix of the environment (whose wine server the
caller keeps running) and times it until the probe reports its first paint. The two probes take
turns, so that other load on the machine falls on both alike; the medians and their ratio are
printed as one line of Markdown table.

    bench/windows-startup.py BUILD_FOLDER [ROUNDS]
"""
import statistics
import subprocess
import sys
import time
from pathlib import Path

GOAL = 1.1


def seconds_to_first_paint(probe: Path) -> float:
    start = time.monotonic()
    process = subprocess.Popen(["wine", str(probe)], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    painted = process.stdout.read(1) == b"p"
    elapsed = time.monotonic() - start
    process.stdout.close()
    if process.wait(timeout=60) != 0 or not painted:
        sys.exit(f"windows-startup: {probe.name} did not paint its window")
    return elapsed


def main() -> None:
    build = Path(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    probes = {name: build / f"kumiro-startup-{name}.exe" for name in ("design", "program")}
    for probe in probes.values():  # once each before timing: Wine's and the disk's caches
        seconds_to_first_paint(probe)
    samples = {name: [] for name in probes}
    for _ in range(rounds):
        for name, probe in probes.items():
            samples[name].append(seconds_to_first_paint(probe))
    design, program = (statistics.median(samples[name]) for name in probes)
    ratio = program / design
    verdict = "met" if ratio <= GOAL else "MISSED"
    print(f"| start-up under Wine, to the main window's first paint | {program * 1000:.0f} ms |"
          f" {design * 1000:.0f} ms | {ratio:.3f} × | ≤ {GOAL} × | {verdict} |")
    if ratio > GOAL:
        sys.exit(1)


if __name__ == "__main__":
    main()
