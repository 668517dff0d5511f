#!/usr/bin/env python3
"""Checks the layer rule of the sources: every #include under src/ resolves to a header of the including
file's own layer or of a layer below it, every target a layer's build links is of its own layer or one
below it, only the SDL backend includes SDL's headers or links SDL, only the web backend includes the
browser's (emscripten, WebGL), every source file belongs to a layer folder, and every .cpp is listed in its
layer's build. Exit status 1 with one line per violation."""
import pathlib
import re
import sys

# Layer folder (under src/, also its include root) -> the layer folders it may include from and link.
ALLOWED = {
    "gettext": {"gettext"},
    "storage": {"storage"},
    "engine": {"engine", "gettext", "storage"},
    "platform": {"platform"},
    "platform_sdl": {"platform_sdl", "platform"},
    "platform_web": {"platform_web", "platform"},
    "app": {"app", "engine", "platform", "storage", "gettext"},
    # The console takes the device language from the platform core; it links no backend.
    "console": {"console", "engine", "storage", "gettext", "platform"},
    "desktop": {"desktop", "app", "engine", "platform", "platform_sdl", "storage", "gettext", "console"},
    "web": {"web", "app", "engine", "platform", "platform_web", "storage", "gettext"},
}
SDL_ALLOWED = {"platform_sdl"}
# Only the web backend talks to the browser (emscripten's headers, WebGL).
BROWSER_ALLOWED = {"platform_web"}
# Front ends include their own headers with the folder spelled out from src/ ("desktop/Script.hpp").
FRONT_ENDS = {"console", "desktop", "web"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Targets a layer's build defines, and the calls that link them.
DEFINES = re.compile(r"\b(?:talvane_layer|add_library|add_executable)\(\s*([\w-]+)")
LINKS = re.compile(r"\btarget_link_libraries\(\s*([\w-]+)([^)]*)\)", re.S)
SDL_TARGET = re.compile(r"PkgConfig::(SDL|TALVANE_SDL)|^SDL2?(::|_)", re.I)


def build_text(src: pathlib.Path, layer: str) -> str:
    lists = src / layer / "CMakeLists.txt"
    text = lists.read_text(encoding="utf-8") if lists.is_file() else ""
    return "\n".join(line.split("#", 1)[0] for line in text.splitlines())


def link_problems(src: pathlib.Path) -> list:
    """Each target linked from a layer's build is defined by a layer that layer may use; SDL's own targets
    are linked only by the SDL backend."""
    owners = {}
    for layer in ALLOWED:
        for name in DEFINES.findall(build_text(src, layer)):
            owners.setdefault(name, set()).add(layer)
    problems = []
    for layer in sorted(ALLOWED):
        for target, deps in LINKS.findall(build_text(src, layer)):
            for dep in deps.split():
                if SDL_TARGET.search(dep) and layer not in SDL_ALLOWED:
                    problems.append(f"src/{layer}/CMakeLists.txt: {target} links {dep}; "
                                    "only the SDL backend links SDL")
                elif dep in owners and not owners[dep] & ALLOWED[layer]:
                    problems.append(f"src/{layer}/CMakeLists.txt: {target} links {dep} of "
                                    f"{'/'.join(sorted(owners[dep]))}, which {layer} may not use")
    return problems


def main(src: pathlib.Path) -> int:
    problems = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in {".cpp", ".hpp", ".h", ".cc"}:
            continue
        rel = path.relative_to(src)
        layer = rel.parts[0]
        if layer not in ALLOWED:
            problems.append(f"{rel}: not inside a layer folder ({', '.join(sorted(ALLOWED))})")
            continue
        for n, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            kind, name = m.groups()
            if kind == "<":
                if re.match(r"SDL2?/|SDL[_.]", name) and layer not in SDL_ALLOWED:
                    problems.append(f"{rel}:{n}: <{name}> is SDL's; only the SDL backend includes it")
                if re.match(r"emscripten|GLES\d?/", name) and layer not in BROWSER_ALLOWED:
                    problems.append(f"{rel}:{n}: <{name}> is the browser's; only the web backend includes it")
                continue
            if (path.parent / name).is_file() and not name.startswith(".."):
                owners = {layer}
            else:
                owners = {l for l in ALLOWED if (src / l / name).is_file()}
                if (src / name).is_file() and name.split("/")[0] in FRONT_ENDS:
                    owners.add(name.split("/")[0])
            if not owners:
                problems.append(f'{rel}:{n}: "{name}" is no header of any layer')
            elif not owners & ALLOWED[layer]:
                problems.append(f'{rel}:{n}: "{name}" belongs to {"/".join(sorted(owners))}, above {layer}')
    problems += link_problems(src)
    # Every source is built: each .cpp of a layer folder is named in that folder's CMakeLists.txt.
    for layer in sorted(ALLOWED):
        lists = src / layer / "CMakeLists.txt"
        text = lists.read_text(encoding="utf-8") if lists.is_file() else ""
        for cpp in sorted((src / layer).rglob("*.cpp")):
            rel = cpp.relative_to(src / layer).as_posix()
            if rel not in text:
                problems.append(f"{layer}/{rel}: not listed in src/{layer}/CMakeLists.txt")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s), link(s) or source(s) break the layer rule", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")))
