#!/usr/bin/env bash
# Start-up, memory and frame report of a built or installed game under Xvfb. Measures; asserts nothing.
#   start-up: the time from process start to the menu's first frame over several starts (fastest, median,
#             slowest), then the peak resident memory over DEMO_SECONDS (default 120) of demo play at 432x768;
#   --frames: the main thread's CPU time per presented frame (median, p90, worst) during the deal and during
#             a stretch of demo play, at 432x768 and at 1080x1920 (TALVANE_TRACE_FRAMES of the window).
# Usage: scripts/startup-report.sh [--frames] [PROGRAM] [STARTS]   (default: build/talvane, 7 starts)
set -euo pipefail

frames=0
if [ "${1:-}" = "--frames" ]; then
    frames=1
    shift
fi
program=${1:-build/talvane}
starts=${2:-7}
demo_seconds=${DEMO_SECONDS:-120}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'wait 0.5\nquit\n' >"$work/menu.txt"
# The start button (stage units, whatever the window's size) a second after the menu shows; the deal runs for
# about two and a half seconds after it, then the demo plays on.
printf 'wait 1\ntap 160 250.5\nwait %s\nquit\n' "$demo_seconds" >"$work/play.txt"
printf 'wait 1\ntap 160 250.5\nwait 25\nquit\n' >"$work/frames.txt"

run() {
    local size=$1
    shift
    rm -rf "$work/data"
    mkdir -p "$work/data"
    env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy TALVANE_TRACE_STARTUP=1 \
        xvfb-run -a -s '-screen 0 1200x2100x24' "$program" --lang en --size "$size" \
        --data-dir "$work/data" "$@" 2>&1
}

# Median, p90 and worst of the CPU times (µs) of the frames whose time (ms since the window opened) lies
# in [from, to), printed in milliseconds.
summary() {
    awk -v from="$2" -v to="$3" '$1 >= from && $1 < to { print $2 }' "$1" | sort -n | awk '
        { v[NR] = $1 }
        END {
            if (NR == 0) { print "no frames"; exit }
            p = int(NR * 0.9 + 0.5); if (p < 1) p = 1
            printf "median %.1f ms, p90 %.1f ms, worst %.1f ms (%d frames)\n",
                v[int((NR + 1) / 2)] / 1000, v[p] / 1000, v[NR] / 1000, NR
        }'
}

if [ "$frames" = 1 ]; then
    for size in 432x768 1080x1920; do
        TALVANE_TRACE_FRAMES="$work/frames-$size" run "$size" --demo --script "$work/frames.txt" >/dev/null
        echo "frame CPU at $size, deal: $(summary "$work/frames-$size" 1100 3600)"
        echo "frame CPU at $size, play: $(summary "$work/frames-$size" 4000 1e9)"
    done
    echo "(load average $(cut -d' ' -f1 /proc/loadavg))"
    exit 0
fi

for _ in $(seq "$starts"); do
    run 432x768 --script "$work/menu.txt" | sed -n 's/^talvane: first menu frame \([0-9]*\) ms.*/\1/p'
done | sort -n >"$work/times"
count=$(wc -l <"$work/times")
[ "$count" -gt 0 ] || { echo "no start reached the menu"; exit 1; }
echo "start to menu over $count starts: fastest $(head -1 "$work/times") ms," \
    "median $(sed -n "$(((count + 1) / 2))p" "$work/times") ms, slowest $(tail -1 "$work/times") ms" \
    "(load average $(cut -d' ' -f1 /proc/loadavg))"
run 432x768 --demo --script "$work/play.txt" |
    sed -n "s/^talvane: resident memory/resident memory over $demo_seconds s of demo play at 432x768:/p"
