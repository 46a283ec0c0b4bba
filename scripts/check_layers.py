#!/usr/bin/env python3
"""The layers of the main program point one way: design <- section <- calc <- checks <- report <-
program. A folder includes and links only its own layer and lower ones; a core file (outside the
`gui/`, `ui/` and `widgets/` folders, and inside `app/program/core/`) includes no Qt; a `_gui`
library links no Qt Widgets (its target then cannot include a widget header at all); the scripted
driver links no window library; the programs beside the main one (`printengine/`,
`readerlocator/`) and `platform/` include nothing of `app/`.

Within the windows, what every window shares (`app/design/widgets/`, `lm_design_widgets`) stands
below every window's folder: it includes nothing of an `app/*/ui/` folder and links no `_ui`
library. The window folders of the other areas (`app/section/ui/`, `app/checks/ui/`,
`app/report/ui/`) reach the shared controls there and include nothing of the main window's folder
`app/design/ui/` nor link `lm_design_ui`: none of them opens GM8's dialog or the picture window.
The main window itself (`app/design/ui/main_window.h`) is included only by its own folder and by
`app/program/`.

    check_layers.py [ROOT]     checks the tree at ROOT (default: the tree this script is in);
                               prints every violation and exits 1 when there is one
    check_layers.py --no-widgets PROGRAM
                               fails when the built PROGRAM loads the Qt Widgets library
    check_layers.py --self-test
                               plants one violation of each rule (an upward include, an upward
                               link, a Qt include, a window folder reached from the shared
                               controls, ...) in a copy of the tree and checks that each one
                               alone is caught
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

LAYERS = ["design", "section", "calc", "checks", "report", "program"]
RANK = {name: i for i, name in enumerate(LAYERS)}
SOURCE_ENDINGS = (".h", ".cpp")
# The scripted run (tools/scripted) stands in for the checks' windows in lamina until they exist;
# of the main program only the shell may reach it.
SCRIPTED_PREFIX = "tools/scripted/"
SCRIPTED_LIBRARY = "lm_scripted_run"

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
LINK = re.compile(r"target_link_libraries\s*\(([^)]*)\)", re.DOTALL)
AREA_LIBRARY = re.compile(r"^lm_(design|section|calc|checks|report|program)_(core|gui|ui|widgets)$")
WIDGETS = ("Qt6::Widgets", "Qt::Widgets")
# The kinds of area library that link Qt Widgets.
WIDGET_KINDS = ("ui", "widgets")
SHARED_CONTROLS = "app/design/widgets/"
MAIN_WINDOW_FOLDER = "app/design/ui/"
MAIN_WINDOW_HEADER = MAIN_WINDOW_FOLDER + "main_window.h"


def layer_of(rel):
    """The layer of a path under app/, or None."""
    parts = rel.split("/")
    if len(parts) >= 2 and parts[0] == "app" and parts[1] in RANK:
        return parts[1]
    return None


def is_core_file(rel):
    parts = rel.split("/")
    if parts[0] == "tools" and rel.startswith(SCRIPTED_PREFIX):
        return True
    if layer_of(rel) is None:
        return False
    if parts[1] == "program":
        return len(parts) > 3 and parts[2] == "core"
    return not any(folder in parts[2:-1] for folder in ("ui", "gui", "widgets"))


def is_window_folder(rel):
    """A window folder: app/<area>/ui/."""
    parts = rel.split("/")
    return layer_of(rel) is not None and len(parts) > 3 and parts[2] == "ui"


def window_problem(rel, name):
    """What is wrong with rel including name among the windows' folders, or None."""
    if rel.startswith(SHARED_CONTROLS) and is_window_folder(name):
        return "the shared controls reach into a window folder"
    if rel.startswith(MAIN_WINDOW_FOLDER) or not name.startswith(MAIN_WINDOW_FOLDER):
        return None
    if is_window_folder(rel):
        return "another area's window reaches into the main window's folder"
    if name == MAIN_WINDOW_HEADER and not rel.startswith("app/program/"):
        return "only the shell includes the main window"
    return None


def is_qt_include(name):
    return re.match(r"^Q[A-Za-z]*(/|$)", name) is not None or name.startswith("qt")


def walk(root, top):
    base = os.path.join(root, top)
    for folder, _, files in os.walk(base):
        for f in sorted(files):
            path = os.path.join(folder, f)
            yield os.path.relpath(path, root).replace(os.sep, "/"), path


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def check_includes(root):
    problems = []
    for top in ("app", "printengine", "readerlocator", "platform", SCRIPTED_PREFIX.rstrip("/")):
        for rel, path in walk(root, top):
            if not rel.endswith(SOURCE_ENDINGS):
                continue
            own = layer_of(rel)
            for kind, name in INCLUDE.findall(read(path)):
                where = f"{rel}: #include {kind}{name}{'>' if kind == '<' else chr(34)}"
                if is_core_file(rel) and is_qt_include(name):
                    problems.append(f"{where}: a core file includes Qt")
                if kind != '"':
                    continue
                target = layer_of(name)
                window = window_problem(rel, name)
                if window:
                    problems.append(f"{where}: {window}")
                if own is not None:
                    if target is not None and RANK[target] > RANK[own]:
                        problems.append(f"{where}: {own} reaches up into {target}")
                    if name.startswith("tools/") and not (
                        own == "program" and name.startswith(SCRIPTED_PREFIX)
                    ):
                        problems.append(f"{where}: the main program reaches into a tool")
                elif target is not None and not rel.startswith(SCRIPTED_PREFIX):
                    problems.append(f"{where}: {rel.split('/')[0]} reaches into the main program")
    return problems


def check_links(root):
    problems = []
    for top in ("app", "printengine", "readerlocator", "platform"):
        for rel, path in walk(root, top):
            if not rel.endswith("CMakeLists.txt"):
                continue
            own = layer_of(rel)
            text = re.sub(r"#[^\n]*", "", read(path))
            for body in LINK.findall(text):
                words = body.split()
                if not words:
                    continue
                target, libraries = words[0], words[1:]
                target_area = AREA_LIBRARY.match(target)
                for lib in libraries:
                    where = f"{rel}: {target} links {lib}"
                    m = AREA_LIBRARY.match(lib)
                    if own is None:
                        if m or lib == SCRIPTED_LIBRARY:
                            problems.append(f"{where}: {top} links the main program")
                        continue
                    if m and RANK[m.group(1)] > RANK[own]:
                        problems.append(f"{where}: {own} links up into {m.group(1)}")
                    if lib == SCRIPTED_LIBRARY and own != "program":
                        problems.append(f"{where}: only the shell links the scripted run")
                    if target_area and target_area.group(2) == "core":
                        if lib.startswith("Qt") or (m and m.group(2) in ("gui",) + WIDGET_KINDS):
                            problems.append(f"{where}: a core library links Qt")
                    if target_area and target_area.group(2) == "gui":
                        if lib in WIDGETS or (m and m.group(2) in WIDGET_KINDS):
                            problems.append(f"{where}: a Qt Gui library links Qt Widgets")
                    if m and m.group(2) == "ui" and rel.startswith(SHARED_CONTROLS):
                        problems.append(f"{where}: the shared controls link a window library")
                    if lib == "lm_design_ui" and is_window_folder(rel):
                        if not rel.startswith(MAIN_WINDOW_FOLDER):
                            problems.append(f"{where}: another area's window links the main "
                                            "window's library")
    return problems


def check_driver(root):
    """The scripted driver runs without a window: it links no window library."""
    path = os.path.join(root, "tools", "driver", "CMakeLists.txt")
    if not os.path.isfile(path):
        return []
    problems = []
    text = re.sub(r"#[^\n]*", "", read(path))
    for body in LINK.findall(text):
        words = body.split()
        for lib in words[1:]:
            m = AREA_LIBRARY.match(lib)
            if lib in WIDGETS or (m and m.group(2) in WIDGET_KINDS):
                problems.append(f"tools/driver/CMakeLists.txt: {words[0]} links {lib}: "
                                "the driver links a window library")
    return problems


def check(root):
    return check_includes(root) + check_links(root) + check_driver(root)


def self_test(root):
    """Each bait alone must be caught, and the copy without bait must pass."""
    baits = {
        "upward include": (
            "app/section/layer_bait.h",
            '#pragma once\n#include "app/calc/calc_context.h"\n',
        ),
        "upward link": (
            "app/section/CMakeLists.txt",
            "\ntarget_link_libraries(lm_section_core PUBLIC lm_calc_core)\n",
        ),
        "Qt in a core file": (
            "app/calc/layer_bait.h",
            "#pragma once\n#include <QString>\n",
        ),
        "Widgets in a Gui library": (
            "app/design/gui/CMakeLists.txt",
            "\ntarget_link_libraries(lm_design_gui PUBLIC Qt6::Widgets)\n",
        ),
        "shared controls in a core library": (
            "app/section/CMakeLists.txt",
            "\ntarget_link_libraries(lm_section_core PUBLIC lm_design_widgets)\n",
        ),
        "shared controls in a Gui library": (
            "app/section/gui/CMakeLists.txt",
            "\ntarget_link_libraries(lm_section_gui PUBLIC lm_design_widgets)\n",
        ),
        "window library in the driver": (
            "tools/driver/CMakeLists.txt",
            "\ntarget_link_libraries(lamina-driver PRIVATE lm_section_ui)\n",
        ),
        "tool in the main program": (
            "app/design/layer_bait.h",
            '#pragma once\n#include "tools/driver/driver.h"\n',
        ),
        "shared controls in the driver": (
            "tools/driver/CMakeLists.txt",
            "\ntarget_link_libraries(lamina-driver PRIVATE lm_design_widgets)\n",
        ),
        "window folder in the shared controls": (
            "app/design/widgets/layer_bait.h",
            '#pragma once\n#include "app/design/ui/picture_window.h"\n',
        ),
        "window library in the shared controls": (
            "app/design/widgets/CMakeLists.txt",
            "\ntarget_link_libraries(lm_design_widgets PUBLIC lm_design_ui)\n",
        ),
        "main window's folder in another area's window": (
            "app/section/ui/layer_bait.h",
            '#pragma once\n#include "app/design/ui/user_steel_dialog.h"\n',
        ),
        "main window's library in another area's window": (
            "app/checks/ui/CMakeLists.txt",
            "\ntarget_link_libraries(lm_checks_ui PUBLIC lm_design_ui)\n",
        ),
        "main window outside the shell": (
            "app/report/layer_bait.h",
            '#pragma once\n#include "app/design/ui/main_window.h"\n',
        ),
    }
    failures = []
    with tempfile.TemporaryDirectory(prefix="lm-layers-") as scratch:
        clean = os.path.join(scratch, "clean")
        for top in ("app", "printengine", "readerlocator", "platform", "tools"):
            if os.path.isdir(os.path.join(root, top)):
                shutil.copytree(os.path.join(root, top), os.path.join(clean, top))
        found = check(clean)
        if found:
            failures.append("the tree without bait fails:\n  " + "\n  ".join(found))
        for name, (rel, text) in baits.items():
            copy = os.path.join(scratch, name.replace(" ", "_"))
            shutil.copytree(clean, copy)
            with open(os.path.join(copy, rel), "a", encoding="utf-8") as f:
                f.write(text)
            found = check(copy)
            if not any(rel in p for p in found):
                failures.append(f"bait not caught: {name} ({rel})")
            else:
                print(f"caught {name}: {found[0]}")
    for f in failures:
        print(f, file=sys.stderr)
    return 1 if failures else 0


def loads_no_widgets(program):
    """The built program's shared libraries, as the dynamic loader resolves them, hold no Qt
    Widgets, however it came to be linked."""
    out = subprocess.run(["ldd", program], capture_output=True, text=True, check=False)
    if out.returncode != 0:
        print(f"ldd {program} failed: {out.stderr.strip()}", file=sys.stderr)
        return 1
    widgets = [line.strip() for line in out.stdout.splitlines() if "Qt6Widgets" in line]
    for line in widgets:
        print(f"{program} loads {line}", file=sys.stderr)
    return 1 if widgets else 0


def main(argv):
    here = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    if len(argv) > 2 and argv[1] == "--no-widgets":
        return loads_no_widgets(argv[2])
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test(argv[2] if len(argv) > 2 else here)
    root = argv[1] if len(argv) > 1 else here
    problems = check(root)
    for p in problems:
        print(p, file=sys.stderr)
    if not problems:
        print("layers: no upward include or link")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
