#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The KUMIRO authors
"""The layer check on a small tree of its own, against the program's table of floors: each case
is one file with one include, and the message the check gives for it (None: no message)."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import checklayers  # noqa: E402

# Headers that exist in the tree, so that a quoted include beside its file can be found there.
TREE = ("platform/soundoutput.h", "platform/tform.h", "editor/kumedit.h", "check/filecheck.h",
        "check/console.h", "study/historystore.h")
QT = ("QtCore/QString", "QtGui/QPdfWriter", "QtWidgets/QWidget", "QtWidgets/QLabel",
      "QtSql/QSqlQuery")

CASES = [
    # (name, file, include, the message's end or None)
    ("the core including the component layer", "problem/records.h", '"platform/tform.h"',
     'core (floor 1, core) may not include platform (floor 2, component layer)'),
    ("a window including a window beside it", "results/unit2.cpp", '"editor/kumedit.h"',
     'resultswindow (floor 4, windows) may not include editor (floor 4, windows)'),
    ("the main window including a window it opens", "quiz/kumiro22.cpp", '"editor/kumedit.h"',
     None),
    ("the converter including the checker", "convert/tableimport.cpp", '"check/filecheck.h"',
     'convert (floor 3, libraries over the core) may not include check (floor 3, libraries over '
     'the core)'),
    ("the converter's program including the command line", "convert/kumiro-convert.cpp",
     '"check/console.h"', None),
    ("the history including its own floor", "study/reviewlist.cpp", '"study/historystore.h"', None),
    ("a header beside its file", "platform/sound.cpp", '"soundoutput.h"', None),
    ("a module including our code", "platform/soundoutput.cpp", '"platform/tform.h"',
     'soundmodule (floor 2, component layer (the sound module, Qt alone)) may not include '
     'platform (floor 2, component layer)'),
    ("a header generated in the build", "about/unit1.cpp", '"ui_unit1.h"', None),
    ("a test header", "app/programwindows.cpp", '"tests/support/programfixture.h"',
     'app (floor 6, start) includes tests/support/programfixture.h, which is outside the layers'),
    ("a widget in the checker", "check/filecheck.cpp", "<QWidget>",
     'check (floor 3, libraries over the core) may not use Qt Widgets; it may use Qt Core'),
    ("a widget by its module's folder", "study/historystore.cpp", "<QtWidgets/QLabel>",
     'study (floor 3, libraries over the core) may not use Qt Widgets; it may use Qt Core Sql'),
    ("Qt Gui in the converter", "convert/worksheet.cpp", "<QPdfWriter>", None),
    ("Qt Sql in the history", "study/historystore.cpp", "<QSqlQuery>", None),
    ("a library that is not Qt", "convert/linkparser.cpp", "<link-grammar/link-includes.h>", None),
]


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        floors = Path(checklayers.__file__).with_name("floors.ini").read_text(encoding="utf-8")
        self.parts = checklayers.read_floors(floors)
        self.dir = tempfile.TemporaryDirectory()
        self.root = Path(self.dir.name) / "tree"
        for name in TREE:
            (self.root / name).parent.mkdir(parents=True, exist_ok=True)
            (self.root / name).write_text("#pragma once\n")
        qt = Path(self.dir.name) / "qt"
        for name in QT:
            (qt / name).parent.mkdir(parents=True, exist_ok=True)
            (qt / name).write_text("")
        self.modules = checklayers.qt_modules(qt)

    def tearDown(self):
        self.dir.cleanup()

    def test_includes(self):
        for name, file, include, message in CASES:
            with self.subTest(name):
                path = self.root / file
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(f"// one line before\n#include {include}\n")
                wrong = checklayers.check_file(self.root, file, self.parts, self.modules)
                if message is None:
                    self.assertEqual(wrong, [])
                else:
                    self.assertEqual(wrong, [f"{file}:2: #include {include}: {message}"])

    def test_every_part_may_include_only_parts(self):
        with self.assertRaisesRegex(ValueError, "may include nowhere, which is no part"):
            checklayers.read_floors("[core]\npaths = problem/\nfloor = 1, core\n"
                                    "includes = nowhere\nqt = Core\n")


if __name__ == "__main__":
    unittest.main()
