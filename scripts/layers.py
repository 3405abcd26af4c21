#!/usr/bin/env python3
"""Shows how the program's layers stand and fails when one is broken.

    python3 scripts/layers.py [build-folder]

Every source file belongs to the library that compiles it (read from the
build's compile_commands.json). Libraries stack in the order of LIBRARIES;
inside a library, folders stack in the order of FOLDERS. A file may include
files of its own folder, of a lower folder of its library, or of a lower
library. The registry tool and the hosts helper must be given no library of
the web engine, the widgets or the GUI.
"""
import json
import re
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

LIBRARIES = ["brindlemar_core", "brindlemar_store", "brindlemar_platform",
             "brindlemar_windows", "brindlemar"]
FOLDERS = {
    "brindlemar_core": ["core"],
    "brindlemar_store": ["store"],
    # The engine adapter sits on top: the views use the dialogs and the
    # downloads, never the other way round.
    "brindlemar_platform": ["platform/pictures", "platform/desktop", "platform/net",
                            "platform/web", "platform"],
    # Windows open windows of other folders through the program's openers,
    # never by including them; what a folder includes sits to its left.
    "brindlemar_windows": ["program", "controls", "pagetools", "lists", "downloads", "update", "browser",
                           "mdi", "review", "hosts", "about", "settings", "app"],
    "brindlemar": ["app"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(rel):
    parent = str(Path(rel).parent)
    return parent


# The command-line and privileged tools, each with the folder it is built in.
TOOLS = {"brindlemar-reg": "tools", "brindlemar-hosts-helper": "tools/hosts-helper"}


def tool_link_line(build, tool):
    """The command the build links a tool with (Ninja or Makefiles)."""
    link = build / TOOLS[tool] / "CMakeFiles" / f"{tool}.dir" / "link.txt"
    if link.exists():
        return link.read_text()
    try:
        out = subprocess.run(["ninja", "-C", str(build), "-t", "commands", tool],
                             capture_output=True, text=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return ""
    lines = [line for line in out.splitlines() if f"-o {TOOLS[tool]}/{tool} " in line + " "]
    return lines[-1] if lines else ""


def main():
    root = Path(__file__).resolve().parent.parent
    build = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "build"
    src = root / "src"
    commands = json.loads((build / "compile_commands.json").read_text())

    library_of = {}
    for entry in commands:
        file = Path(entry["file"]).resolve()
        if src not in file.parents:
            continue
        match = re.search(r"CMakeFiles/([^/]+)\.dir/", entry["output"] if "output" in entry
                          else entry["command"])
        if match:
            library_of[str(file.relative_to(src))] = match.group(1)

    # A header belongs with its source file, or else with its folder's library.
    folder_libraries = defaultdict(set)
    for rel, library in library_of.items():
        folder_libraries[folder_of(rel)].add(library)
    problems = []
    for header in sorted(p for p in src.rglob("*.h")):
        rel = str(header.relative_to(src))
        twin = rel[:-2] + ".cpp"
        if twin in library_of:
            library_of[rel] = library_of[twin]
        elif len(folder_libraries[folder_of(rel)]) == 1:
            library_of[rel] = next(iter(folder_libraries[folder_of(rel)]))
        else:
            problems.append(f"{rel}: no source file beside it says which library it is in")

    def rank(rel):
        library = library_of[rel]
        folders = FOLDERS.get(library, [])
        folder = folder_of(rel)
        if library not in LIBRARIES or folder not in folders:
            return None
        return (LIBRARIES.index(library), folders.index(folder))

    table = defaultdict(lambda: defaultdict(int))
    for rel in sorted(library_of):
        own = rank(rel)
        if own is None:
            problems.append(f"{rel}: folder {folder_of(rel)} has no place in {library_of[rel]}")
            continue
        for included in INCLUDE.findall((src / rel).read_text(errors="replace")):
            if included not in library_of:
                continue  # generated, or beside the file
            theirs = rank(included)
            if theirs is None:
                continue
            same_folder = (library_of[rel] == library_of[included]
                           and folder_of(rel) == folder_of(included))
            if not same_folder:
                table[(library_of[rel], folder_of(rel))][(library_of[included], folder_of(included))] += 1
            if not same_folder and not theirs < own:
                problems.append(f"{rel} ({library_of[rel]}) includes {included} "
                                f"({library_of[included]}), which is not below it")

    for library in LIBRARIES:
        for folder in FOLDERS[library]:
            uses = table.get((library, folder))
            if (library, folder) not in {(library_of[r], folder_of(r)) for r in library_of}:
                continue
            below = ", ".join(f"{f}" + ("" if l == library else f" [{l}]")
                              for (l, f) in sorted(uses or {}, key=lambda k: (LIBRARIES.index(k[0]), FOLDERS[k[0]].index(k[1]))))
            print(f"{library:26} {folder:14} -> {below or '(nothing of ours)'}")

    for tool in TOOLS:
        given = tool_link_line(build, tool)
        if given:
            for forbidden in ("WebEngine", "Widgets", "Gui", "sodium", "brindlemar_platform.a",
                              "brindlemar_windows"):
                if forbidden in given:
                    problems.append(f"{tool} is linked with {forbidden}")
            print(f"{tool} links:", " ".join(sorted(set(
                re.findall(r"lib(brindlemar_\w+|Qt6\w+|sqlite3|sodium)\.(?:a|so)", given)))))
        else:
            problems.append(f"no link command of {tool} found in the build")

    for problem in problems:
        print("LAYER BROKEN:", problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
