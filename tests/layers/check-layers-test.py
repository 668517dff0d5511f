#!/usr/bin/env python3
"""Runs check-layers.py on small planted trees: a clean one passes, and each kind of break (an include from a
layer it may not use, a link to a target of such a layer, SDL linked outside the SDL backend, a source left
out of its build) is reported on its own line. Exit status 1 when the check misses or invents one."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).with_name("check-layers.py")

CLEAN = {
    "storage/CMakeLists.txt": "talvane_layer(talvane_storage SOURCES storage/Store.cpp)\n",
    "storage/storage/Store.hpp": "#pragma once\n",
    "storage/storage/Store.cpp": '#include "storage/Store.hpp"\n',
    "platform/CMakeLists.txt": "talvane_layer(talvane_platform SOURCES platform/Clock.cpp)\n"
    "target_link_libraries(talvane_platform PUBLIC Threads::Threads)\n",
    "platform/platform/Clock.cpp": "#include <vector>\n",
    "console/CMakeLists.txt": "add_library(talvane_console_lib STATIC Console.cpp)\n"
    "target_link_libraries(talvane_console_lib PUBLIC talvane_storage\n    PRIVATE talvane_platform)\n",
    "console/Console.cpp": '#include "storage/Store.hpp"\n#include "platform/Clock.hpp"\n',
    "platform/platform/Clock.hpp": "#pragma once\n",
}

# Each break: the files it changes, and a piece of the one line the check must print for it.
BREAKS = {
    "include": ({"platform/platform/Clock.cpp": '#include "storage/Store.hpp"\n'},
                '"storage/Store.hpp" belongs to storage'),
    "link": ({"platform/CMakeLists.txt": CLEAN["platform/CMakeLists.txt"].replace("Threads::Threads",
                                                                                   "talvane_storage")},
             "talvane_platform links talvane_storage of storage"),
    "sdl": ({"console/CMakeLists.txt": CLEAN["console/CMakeLists.txt"] +
             "target_link_libraries(talvane_console_lib PRIVATE PkgConfig::SDL2)\n"},
            "links PkgConfig::SDL2; only the SDL backend"),
    "unbuilt": ({"storage/storage/Extra.cpp": "\n"}, "storage/storage/Extra.cpp: not listed"),
}


def run(files: dict) -> list:
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "src"
        for rel, text in files.items():
            (src / rel).parent.mkdir(parents=True, exist_ok=True)
            (src / rel).write_text(text, encoding="utf-8")
        out = subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)
        return out.stdout.splitlines() if out.returncode else []


def main() -> int:
    failures = []
    clean = run(CLEAN)
    if clean:
        failures.append(f"the clean tree was refused: {clean}")
    for name, (changes, expected) in BREAKS.items():
        lines = run({**CLEAN, **changes})
        if len(lines) != 1 or expected not in lines[0]:
            failures.append(f"{name}: expected one line with {expected!r}, got {lines}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
