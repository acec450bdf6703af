#!/usr/bin/env bash
# The window's views against bare Qt programs in one run: the CPU of the preview with the enlarged view at
# zoom 8 and the timeline open against a bare window repainting the LCD and one that also draws it zoomed,
# at pixel ratios 1 and 2; and start-up to the first expose and its peak memory against a bare QMainWindow
# with a menu bar and a Chinese label (the best of five runs each).
#   bench/views_vs_bare.sh [BUILD_DIR] [SECONDS]
# Under an X server (DISPLAY set, QT_QPA_PLATFORM=xcb) the windows are really mapped; else offscreen.
set -euo pipefail
build=${1:-build/default}
seconds=${2:-5}
bench="$build/bench/bench_views"
[ -x "$bench" ] || { echo "no $bench: build with -DMIRELO_BUILD_BENCH=ON" >&2; exit 1; }
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export HOME=$(mktemp -d) XDG_DATA_HOME XDG_CONFIG_HOME
XDG_DATA_HOME=$HOME/data XDG_CONFIG_HOME=$HOME/config
trap 'rm -rf "$HOME"' EXIT

cpu() { QT_SCALE_FACTOR=$1 "$bench" "$2" "$seconds" | sed -n 's/^CPU \([0-9.]*\).*/\1/p'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }

for scale in 1 2; do
  bare=$(cpu "$scale" bare)
  zoomed=$(cpu "$scale" bare-zoomed)
  mirelo=$(cpu "$scale" mirelo)
  echo "pixel ratio $scale: CPU % of one core: bare $bare, bare zoomed $zoomed, mirelo $mirelo;" \
       "mirelo / bare $(ratio "$mirelo" "$bare"), mirelo / bare zoomed $(ratio "$mirelo" "$zoomed")"
done

# The best of five runs that quit at their first expose: milliseconds since main, peak resident kilobytes.
best() {
  "$bench" "$1" 2>/dev/null | sed -n 's/^up \([0-9.]*\) ms, peak \([0-9]*\) kB/\1 \2/p'
  for _ in 1 2 3 4; do "$bench" "$1" 2>/dev/null | sed -n 's/^up \([0-9.]*\) ms, peak \([0-9]*\) kB/\1 \2/p'; done
}
read -r bt bm < <(best start-bare | sort -n | head -1)
read -r mt mm < <(best start-mirelo | sort -n | head -1)
echo "start-up to the first expose: bare ${bt} ms ${bm} kB, mirelo ${mt} ms ${mm} kB;" \
     "time $(ratio "$mt" "$bt"), memory $(ratio "$mm" "$bm")"
