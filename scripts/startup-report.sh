#!/usr/bin/env bash
# Start-up report of a built or installed game under Xvfb: the time from process start to the menu's first
# frame over several starts (fastest, median, slowest), and the resident memory during a minute-long
# stretch of demo play. Measures; asserts nothing.
# Usage: scripts/startup-report.sh [PROGRAM] [STARTS]   (default: build/talvane, 7 starts)
set -euo pipefail

program=${1:-build/talvane}
starts=${2:-7}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 0.5\nquit\n' >"$work/menu.txt"
# The start button of a 432 x 768 window, then the demo plays on.
printf 'wait 1\ntap 160 250.5\nwait 60\nquit\n' >"$work/play.txt"

run() {
    rm -rf "$work/data"
    mkdir -p "$work/data"
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy TALVANE_TRACE_STARTUP=1 \
        xvfb-run -a -s '-screen 0 1280x1024x24' "$program" --lang en --size 432x768 \
        --data-dir "$work/data" "$@" 2>&1
}

for _ in $(seq "$starts"); do
    run --script "$work/menu.txt" | sed -n 's/^talvane: first menu frame \([0-9]*\) ms.*/\1/p'
done | sort -n >"$work/times"
count=$(wc -l <"$work/times")
[ "$count" -gt 0 ] || { echo "no start reached the menu"; exit 1; }
echo "start to menu over $count starts: fastest $(head -1 "$work/times") ms," \
    "median $(sed -n "$(((count + 1) / 2))p" "$work/times") ms, slowest $(tail -1 "$work/times") ms" \
    "(load average $(cut -d' ' -f1 /proc/loadavg))"
run --demo --script "$work/play.txt" | sed -n 's/^talvane: resident memory/resident memory during a minute of play:/p'
