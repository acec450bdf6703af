#!/usr/bin/env bash
# How long the window's process lingers once it is told to close: mirelo on its own Xvfb display, with a
# project open (and, with --changed, a change answered with 不保存), Ctrl+Q, and the time until the process
# has ended; the median and the largest of RUNS runs. Not a test: a figure to compare before and after.
#
#   bench/window_exit_time.sh [build/default/mirelo] [RUNS] [--changed]
set -euo pipefail

mirelo=$(realpath "${1:-build/default/mirelo}")
runs=${2:-9}
changed=${3:-}
for tool in Xvfb xdotool; do command -v "$tool" >/dev/null || { echo "$tool is needed" >&2; exit 1; }; done
export LC_ALL=C.UTF-8
work=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || { kill "$xvfb"; wait "$xvfb" 2>/dev/null; }; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do grep -q '[0-9]' "$work/display" && break; sleep 0.1; done
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
mkdir -m 700 "$work/home"

# A project of one picture, written by the command line beside the window.
printf 'P1\n8 8\n%s\n' "$(printf '1 0 %.0s' $(seq 32))" >"$work/p.pbm"
"$(dirname "$mirelo")/mirelo-ani" convert "$work/p.pbm" -o "$work/p.bmp" 2>/dev/null ||
  { echo "mirelo-ani convert could not make the picture" >&2; exit 1; }
echo '{"model": "K10", "slots": [{"slot": 1, "picture": "p.bmp", "step": [1, 0]}]}' >"$work/p.json"

ended() { ! kill -0 "$1" 2>/dev/null || [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = Z ]; }
times=()
for run in $(seq "$runs"); do
  HOME="$work/home" XDG_RUNTIME_DIR="$work/home" QT_QPA_PLATFORM=xcb "$mirelo" "$work/p.json" >/dev/null 2>&1 &
  pid=$!
  win=
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$pid" --name ' - mirelo$' 2>/dev/null | head -1) || true
    [ -z "$win" ] || break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "run $run: no window" >&2; kill "$pid"; exit 1; }
  sleep 1
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  if [ -n "$changed" ]; then
    xdotool key Delete
    sleep 0.3
    xdotool key ctrl+q
    sleep 1
    start=$(date +%s%N)
    xdotool key alt+d
  else
    start=$(date +%s%N)
    xdotool key ctrl+q
  fi
  for _ in $(seq 2000); do ended "$pid" && break; sleep 0.005; done
  stop=$(date +%s%N)
  wait "$pid" 2>/dev/null || true
  times+=($(((stop - start) / 1000000)))
done
sorted=$(printf '%s\n' "${times[@]}" | sort -n)
echo "window exit, ${changed:+after a change answered 不保存, }$runs runs: median $(echo "$sorted" | sed -n "$(((runs + 1) / 2))p") ms," \
  "largest $(echo "$sorted" | tail -1) ms (${times[*]})"
