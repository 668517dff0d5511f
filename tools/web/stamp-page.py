#!/usr/bin/python3
"""Gives the linked web page its versioned files: talvane.js, talvane.wasm and talvane.data are copied to
names that carry their content's hash (talvane.HASH.js ...), each with a gzip copy beside it (NAME.gz) for
servers that send files pre-compressed; the icons are copied the same way. Then talvane.html, the service
worker talvane-sw.js and the web app manifest are written from their templates with the versioned names,
the files' sizes (for the page's progress bar) and the build's version (the hash of every versioned name:
the service worker's cache is named after it, so a new build never mixes with an old one). Versioned files
of earlier builds are removed.

Usage: stamp-page.py --dir BUILD_WEB_DIR --html TEMPLATE --worker TEMPLATE --manifest TEMPLATE
                     --icon SIZE=FILE...
Templates name their values as @NAME@: @BUILD@ (a JSON object for the page), @VERSION@, @FILES@ (JSON
list), @ICONS@ (JSON list of the manifest's icons)."""
import argparse
import gzip
import hashlib
import json
import pathlib
import re
import sys

VERSIONED = re.compile(r"^(talvane|icon-\d+)\.[0-9a-f]{12}\.(js|wasm|data|png)(\.gz)?$")
# Types a gzip copy pays off for (PNG is compressed already).
COMPRESSED = {".js", ".wasm", ".data"}


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def write_if_changed(path, data):
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def versioned_copy(folder, stem, suffix, data):
    """Writes data as folder/stem.HASH.suffix (and its .gz for compressible types); answers the name."""
    name = f"{stem}.{digest(data)}{suffix}"
    write_if_changed(folder / name, data)
    if suffix in COMPRESSED:
        gz = folder / (name + ".gz")
        if not gz.exists():
            gz.write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
    return name


def fill(template, values):
    text = template
    for key, value in values.items():
        text = text.replace(f"@{key}@", value)
    left = re.findall(r"@[A-Z_]+@", text)
    if left:
        raise SystemExit(f"stamp-page.py: template values left unfilled: {sorted(set(left))}")
    return text


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--html", required=True)
    parser.add_argument("--worker", required=True)
    parser.add_argument("--manifest", required=True)
    parser.add_argument("--icon", action="append", default=[], help="SIZE=FILE, a square PNG")
    args = parser.parse_args()
    folder = pathlib.Path(args.dir)

    build = {}
    keep = set()
    for key, suffix in (("js", ".js"), ("wasm", ".wasm"), ("data", ".data")):
        data = (folder / f"talvane{suffix}").read_bytes()
        name = versioned_copy(folder, "talvane", suffix, data)
        build[key] = {"name": name, "size": len(data)}
        keep.update({name, name + ".gz"})
    icons = []
    for item in args.icon:
        size, _, path = item.partition("=")
        name = versioned_copy(folder, f"icon-{int(size)}", ".png", pathlib.Path(path).read_bytes())
        keep.add(name)
        icons.append({"src": name, "sizes": f"{int(size)}x{int(size)}", "type": "image/png", "purpose": "any"})
    files = sorted(n for n in keep if not n.endswith(".gz"))
    version = digest("\n".join(files).encode())
    build["version"] = version
    build["icon"] = icons[0]["src"] if icons else ""

    for stale in folder.iterdir():
        if VERSIONED.match(stale.name) and stale.name not in keep:
            stale.unlink()

    values = {"BUILD": json.dumps(build, sort_keys=True), "VERSION": version,
              "FILES": json.dumps(["talvane.html", "manifest.webmanifest"] + files), "ICONS": json.dumps(icons),
              "ICON": build["icon"]}
    for template, out in ((args.html, "talvane.html"), (args.worker, "talvane-sw.js"),
                          (args.manifest, "manifest.webmanifest")):
        text = fill(pathlib.Path(template).read_text(encoding="utf-8"), values)
        write_if_changed(folder / out, text.encode("utf-8"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
