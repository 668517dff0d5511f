#!/usr/bin/python3
"""Writes a PNG for the web page: the picture cut down to a palette of at most 256 colours (with
pngquant, dithered, kept only when it looks close to the source and is smaller), else the source as it is.
Usage: shrink-png.py IN.png OUT.png"""
import pathlib
import shutil
import subprocess
import sys


def main():
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    out.parent.mkdir(parents=True, exist_ok=True)
    quant = shutil.which("pngquant")
    if quant:
        tmp = out.with_name(out.name + ".tmp")
        result = subprocess.run([quant, "--quality=65-95", "--speed", "3", "--strip", "--skip-if-larger",
                                 "--force", "--output", str(tmp), str(source)], stderr=subprocess.DEVNULL)
        if result.returncode == 0 and tmp.exists():
            tmp.replace(out)
            return 0
        tmp.unlink(missing_ok=True)
    shutil.copyfile(source, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
