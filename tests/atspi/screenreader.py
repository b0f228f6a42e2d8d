#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The KUMIRO authors
#
# Reads the program through AT-SPI as a screen reader does and plays one question with the
# accessible actions alone: START, the groups of the answer, the end button. Prints what it read
# and heard as one JSON object; the test that runs it judges. Run inside a D-Bus session of its
# own (dbus-run-session), with the program's path and a problem file as arguments.
#   usage: screenreader.py PROGRAM PROBLEM_FILE GROUP...
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20.0  # seconds for any one step: the machine may be busy


def pump(seconds=0.0):
    """Lets AT-SPI events arrive for a while (or only those already queued)."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


heard = []  # the events, as listen() records them
shown = []  # the last reading of the program's controls, for a report of a failure


def wait_for(what, find):
    end = time.monotonic() + TIMEOUT
    while time.monotonic() < end:
        pump()
        try:
            found = find()
        except Exception:  # the tree changes while it is walked
            found = None
        if found:
            return found
        time.sleep(0.05)
    print(json.dumps({"error": "timed out waiting for " + what, "heard": heard,
                      "controls": shown[-1:]}, ensure_ascii=False))
    sys.exit(1)


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def describe(node):
    states = node.getState()
    try:
        action = node.queryAction()
        actions = [action.getName(i) for i in range(action.nActions)]
        keys = [action.getKeyBinding(i) for i in range(action.nActions)]
    except NotImplementedError:
        actions, keys = [], []
    return {
        "role": node.getRoleName(),
        "name": node.name,
        "sensitive": states.contains(pyatspi.STATE_SENSITIVE),
        "focusable": states.contains(pyatspi.STATE_FOCUSABLE),
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "actions": actions,
        "keys": keys,
    }


def main():
    program, problem_file, *groups = sys.argv[1:]

    def listen(event):
        # The name as the event told it: the reader's cache holds it from the event itself.
        source = event.source
        try:
            role, name = source.getRoleName(), source.name
        except Exception:  # gone already
            role, name = "?", ""
        heard.append({"type": event.type, "role": role, "name": name})

    for kind in ("object:property-change:accessible-name", "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(listen, kind)
    app_process = subprocess.Popen([program, problem_file])
    started = time.monotonic()
    try:
        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == app_process.pid:
                    return app
            return None

        app = wait_for("the program on the accessibility bus", application)

        def controls():
            shown.append([describe(node) for node in walk(app)])
            return shown[-1]

        def node_named(role, name):
            def find():
                for node in walk(app):
                    if node.getRoleName() == role and node.name == name and \
                            node.getState().contains(pyatspi.STATE_SENSITIVE):
                        return node
                return None
            return wait_for(f"{role} {name!r}", find)

        def press(node):
            node.queryAction().doAction(0)

        def heard_name(prefix):
            return lambda: next((e for e in heard if e["name"].startswith(prefix)), None)

        opened = wait_for("the opened file's START", lambda: any(
            c["name"] == "START" and c["sensitive"] for c in controls()) and controls())
        press(node_named("push button", "START"))
        wait_for("the question's announcement", heard_name("問題:"))
        question = wait_for("the numbered groups", lambda: (
            lambda cs: cs if any(c["name"].startswith("1: ") for c in cs) else None)(controls()))
        for group in groups:
            key_named = wait_for(f"the group {group!r}", lambda: next(
                (c["name"] for c in controls() if c["role"] == "push button"
                 and c["sensitive"] and c["name"].endswith(": " + group)), None))
            press(node_named("push button", key_named))
            wait_for(f"the answer line with {group!r}", lambda: any(
                c["name"].startswith("答え") and c["name"].endswith(group) for c in controls()))
        end_button = next(c["name"] for c in controls() if c["name"].startswith("文末"))
        press(node_named("push button", end_button))
        wait_for("the verdict's announcement", lambda: any(
            e["name"].startswith(("正解", "不正解")) for e in heard))
        answered = controls()
        print(json.dumps({"opened": opened, "question": question, "answered": answered,
                          "heard": heard, "seconds": round(time.monotonic() - started, 1)},
                         ensure_ascii=False))
    finally:
        app_process.kill()
        app_process.wait()


if __name__ == "__main__":
    main()
