#!/usr/bin/env bash
# The web page's end-to-end test as a ctest: builds the page with emscripten into PAGE_DIR from an asset
# folder of a native build, then drives it in headless Chromium. Usage:
#   run-web-test.sh SOURCE_DIR ASSET_DIR PAGE_DIR OUTPUT_DIR JOBS [ICON_DIR]
set -euo pipefail
src=$1 assets=$2 page=$3 out=$4 jobs=$5 icons=${6:-}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
emcmake cmake -S "$src" -B "$page" -DCMAKE_BUILD_TYPE=Release -DTALVANE_WERROR=ON \
    -DTALVANE_WEB_ASSETS="$assets" -DTALVANE_WEB_ICONS="$icons" >/dev/null
cmake --build "$page" -j "$jobs" >/dev/null
exec /usr/bin/python3 "$src/tests/web/web_e2e_test.py" --page "$page" --out "$out"
