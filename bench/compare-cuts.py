#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The KUMIRO authors
"""Whether two builds of kumiro-convert cut plain English into the same phrases.

Both import one table with the same seed: the first ROWS rows of the table of different
sentences that kumiro-bench-convert writes for its import of 100,000 rows, then every sentence
of tests/tst_phrasechunks.cpp. The problem files and the notes of rows cut by the word rule must
be the same byte for byte. Each build's processor time is printed, so that a change to the
parse can be checked and timed in one go.

    bench/compare-cuts.py OLD/kumiro-convert NEW/kumiro-convert BENCH/kumiro-bench-convert [ROWS]
"""
import os
import re
import resource
import subprocess
import sys
import tempfile
from pathlib import Path

PHRASE_TESTS = Path(__file__).resolve().parent.parent / "tests" / "tst_phrasechunks.cpp"


def benchmark_rows(bench: Path, folder: Path, rows: int) -> list[bytes]:
    """The benchmark's own table, written by its cheapest benchmark that reads it."""
    subprocess.run([str(bench), "--benchmark_filter=ReadDistinct"], cwd=folder, check=True,
                   capture_output=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    lines = (folder / "convert-bench" / "table-100000-distinct.csv").read_bytes().split(b"\r\n")
    return lines[1:rows + 1]


def phrase_test_rows() -> list[bytes]:
    """Every English literal of the phrase tests, without the markers of a cut."""
    source = PHRASE_TESTS.read_text(encoding="utf-8")
    piece = r'"(?:[^"\\]|\\.)*"'
    literals = re.findall(r'row\("[^"]*", (' + piece + r')\)', source)
    literals += re.findall(r'QStringLiteral\(((?:\s*' + piece + r')+)\s*\)', source)
    literals = ["".join(re.findall(r'"((?:[^"\\]|\\.)*)"', text)) for text in literals]
    sentences = {text.replace('\\"', '"').replace("/", "").replace("|", "") for text in literals}
    return [("試験の文,\"" + sentence.replace('"', '""') + "\"").encode()
            for sentence in sorted(sentences) if " " in sentence.strip()]


def imported(convert: Path, table: Path, output: Path) -> tuple[bytes, float]:
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    run = subprocess.run([str(convert), "import", str(table), "-o", str(output), "--seed", "1"],
                         capture_output=True, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    seconds = after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime
    return output.read_bytes() + b"\n--\n" + run.stderr, seconds


def main() -> None:
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    old, new, bench = (Path(argument).resolve() for argument in sys.argv[1:4])
    rows = int(sys.argv[4]) if len(sys.argv) == 5 else 5000
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        lines = benchmark_rows(bench, folder, rows) + phrase_test_rows()
        table = folder / "table.csv"
        table.write_bytes(b"\xef\xbb\xbf" + "和文,英文\r\n".encode() + b"\r\n".join(lines) + b"\r\n")
        results = [imported(convert, table, folder / f"{which}.kmd")
                   for which, convert in (("old", old), ("new", new))]
    for (_, seconds), which in zip(results, ("old", "new")):
        print(f"{which}: {seconds:.2f} s of processor time, "
              f"{1000 * seconds / len(lines):.2f} ms a row of {len(lines)}")
    if results[0][0] != results[1][0]:
        sys.exit("compare-cuts: the two builds cut differently")
    print("compare-cuts: the same cuts")


if __name__ == "__main__":
    main()
