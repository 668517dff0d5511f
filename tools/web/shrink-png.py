#!/usr/bin/python3
"""Writes a PNG for the web page: the picture cut down to a palette of at most 256 colours (with
pngquant, dithered, kept only when it looks close to the source and is smaller), else the source as it is.
Usage: shrink-png.py IN.png OUT.png [QUALITY] (pngquant's MIN-MAX, 65-95 unless given; a soft picture such
as the felt's gradient looks the same at 50-80)."""
import pathlib
import shutil
import subprocess
import sys


def main():
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    quality = sys.argv[3] if len(sys.argv) > 3 else "65-95"
    out.parent.mkdir(parents=True, exist_ok=True)
    quant = shutil.which("pngquant")
    if quant:
        tmp = out.with_name(out.name + ".tmp")
        result = subprocess.run([quant, f"--quality={quality}", "--speed", "3", "--strip", "--skip-if-larger",
                                 "--force", "--output", str(tmp), str(source)], stderr=subprocess.DEVNULL)
        if result.returncode == 0 and tmp.exists():
            tmp.replace(out)
            return 0
        tmp.unlink(missing_ok=True)
    shutil.copyfile(source, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
