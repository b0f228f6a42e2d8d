#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The KUMIRO authors
"""Fails on any include that crosses the program's layers the wrong way.

Every #include of the program's source folders is read and judged by the table of floors
(tests/layers/floors.ini): a file may include its own part and the parts its part lists, and
Qt's headers only of the modules its part lists. Each wrong include is printed as
FILE:LINE: with the two parts and their floors; the exit status is 1 if there was one.

    checklayers.py SOURCE_DIR QT_HEADERS_DIR [FLOORS_FILE]
"""

import configparser
import re
import sys
from dataclasses import dataclass
from pathlib import Path

SOURCE_FOLDERS = ("problem", "platform", "study", "check", "convert", "report", "quiz", "results",
                  "editor", "about", "teacher", "app")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


@dataclass(frozen=True)
class Part:
    name: str
    paths: tuple
    floor: str
    includes: frozenset
    qt: frozenset


def read_floors(text):
    """The parts of the table, each with what it may include."""
    table = configparser.ConfigParser(comment_prefixes=("#",), interpolation=None)
    table.read_string(text)
    parts = {}
    for name in table.sections():
        section = table[name]
        parts[name] = Part(name, tuple(section["paths"].split()), section["floor"],
                           frozenset(section["includes"].split()), frozenset(section["qt"].split()))
    for part in parts.values():
        for unknown in sorted(part.includes - parts.keys()):
            raise ValueError(f"the part {part.name} may include {unknown}, which is no part")
    return parts


def part_of(path, parts):
    """The part whose longest path starts the file's path, or None."""
    best, length = None, -1
    for part in parts.values():
        for prefix in part.paths:
            if path.startswith(prefix) and len(prefix) > length:
                best, length = part, len(prefix)
    return best


def qt_modules(qt_headers):
    """Each Qt header's name, with the modules that have a header of that name."""
    modules = {}
    for folder in Path(qt_headers).glob("Qt*"):
        if folder.is_dir():
            for header in folder.iterdir():
                if header.is_file():
                    modules.setdefault(header.name, set()).add(folder.name[2:])
    return modules


def included_modules(name, modules):
    """The Qt modules an angle include names (<QtGui/QFont>, <QFont>); None for other libraries."""
    if "/" in name:
        folder = name.split("/", 1)[0]
        return {folder[2:]} if folder.startswith("Qt") else None
    return modules.get(name)


def describe(part):
    return f"{part.name} (floor {part.floor})"


def check_file(root, path, parts, modules):
    """The wrong includes of one source file, as messages."""
    own = part_of(path, parts)
    if own is None:
        return [f"{path}: belongs to no part of tests/layers/floors.ini"]
    folder = Path(path).parent
    wrong = []
    lines = (root / path).read_text(encoding="utf-8", errors="replace").splitlines()
    for number, line in enumerate(lines, 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        kind, name = match.groups()
        where = f"{path}:{number}: {line.strip()}"
        if kind == "<":
            found = included_modules(name, modules)
            if found is not None and not found & own.qt:
                wrong.append(f"{where}: {describe(own)} may not use Qt {'/'.join(sorted(found))}; "
                             f"it may use Qt {' '.join(sorted(own.qt))}")
            continue
        beside = (folder / name).as_posix()
        target = beside if (root / beside).is_file() else name
        if "/" not in target:
            continue  # generated beside the build (ui_*.h, *.moc)
        other = part_of(target, parts)
        if other is None:
            wrong.append(f"{where}: {describe(own)} includes {target}, which is outside the layers")
        elif other is not own and other.name not in own.includes:
            wrong.append(f"{where}: {describe(own)} may not include {describe(other)}")
    return wrong


def source_files(root):
    for folder in SOURCE_FOLDERS:
        for file in sorted((root / folder).rglob("*")):
            if file.suffix in SOURCE_SUFFIXES and file.is_file():
                yield file.relative_to(root).as_posix()


def main(arguments):
    if len(arguments) not in (2, 3):
        print(__doc__.strip().splitlines()[-1].strip(), file=sys.stderr)
        return 2
    root = Path(arguments[0])
    floors = Path(arguments[2]) if len(arguments) == 3 else Path(__file__).with_name("floors.ini")
    parts = read_floors(floors.read_text(encoding="utf-8"))
    modules = qt_modules(arguments[1])
    if "QWidget" not in modules:
        print(f"no Qt Widgets headers in {arguments[1]}", file=sys.stderr)
        return 2
    wrong = [message for path in source_files(root)
             for message in check_file(root, path, parts, modules)]
    for message in wrong:
        print(message)
    print(f"layers: {len(wrong)} wrong include(s)")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
