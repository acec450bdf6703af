#!/usr/bin/env bash
# A real drag on the timeline, on its own Xvfb: the program opens a project of three slots, the timeline
# is shown with its key, and xdotool drags the first tile onto the right edge of the third, through Qt's
# own drag and drop on X11. The slot goes there and the others move up: the project saved with Ctrl+S
# holds pic2, pic3, pic1 in slots 1 to 3, each with its own hold.
#
#   slot_drag_e2e.sh MIRELO E2E_FILES [SCREENSHOT_FOLDER]
#
# Exits 77 (skipped) when Xvfb, xdotool or ImageMagick's import is missing. Every wait is bounded;
# everything started here is stopped by its process id on the way out.
set -euo pipefail
export LC_ALL=C.UTF-8
mirelo=$1
e2e_files=$2
shots=${3:-}

say() { printf 'e2e: %s\n' "$*"; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { say "SKIP: $tool is not installed (script/setup installs it)"; exit 77; }
done

# Every bound below is stretched by MIRELO_E2E_PATIENCE (4 unless set): a wait ends as soon as its
# condition holds, so a loaded machine makes a run slower rather than failing it.
patience=${MIRELO_E2E_PATIENCE:-4}
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  [ -z "$app_pid" ] || wait "$app_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  say "FAIL: $*"
  [ -z "$shots" ] || { mkdir -p "$shots" && import -window root "$shots/slot-drag-failure.png" 2>/dev/null || true; }
  [ ! -s "$work/mirelo.log" ] || { say "program output:"; cat "$work/mirelo.log"; }
  exit 1
}
wait_for() {
  local tries=$(($1 * 10 * patience))
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

mkdir -p "$work/project" "$work/home"
chmod 700 "$work/home"
"$e2e_files" "$work/project" || fail "e2e_files could not write the pictures"
cat >"$work/project/boot.json" <<'JSON'
{ "model": "K10", "times": 1,
  "slots": [ { "slot": 1, "picture": "pic1.bmp", "delay": 11 },
             { "slot": 2, "picture": "pic2.bmp", "delay": 12 },
             { "slot": 3, "picture": "pic3.bmp", "delay": 13 } ] }
JSON

Xvfb -displayfd 3 -screen 0 1024x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 15 grep -q '[0-9]' "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"

(cd "$work/project" && exec env -u LANGUAGE QT_QPA_PLATFORM=xcb HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
  XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/home" "$mirelo" --lang zh boot.json \
  >>"$work/mirelo.log" 2>&1) &
app_pid=$!
main=$(timeout $((15 * patience)) xdotool search --sync --onlyvisible --pid "$app_pid" --name 'boot.json' 2>/dev/null | head -1) || true
[ -n "$main" ] || fail "the main window did not appear"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key ctrl+shift+t
height() { xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: [0-9]*x\([0-9]*\).*/\1/p'; }
wait_for 10 test "$(height)" -gt 500 || fail "the timeline did not open under the window"
sleep 0.5

# The current slot's tile (the first) has its number on the selection's colour: its left edge and top,
# found on the screen below the client area, give every tile (82 pixels wide, 2 apart).
read -r wx wy < <(xdotool getwindowgeometry "$main" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p')
import -window root "$work/screen.png"
first=$(convert "$work/screen.png" -crop "536x200+$wx+$((wy + 380))" +repage txt:- |
  awk -F'[,:() ]+' '!found && NR > 1 && $3 < 100 && $4 > 100 && $5 > 150 { print $1, $2; found = 1 }')
[ -n "$first" ] || fail "the current tile's number was not found on the screen"
read -r lx ly <<<"$first"
tile_left=$((wx + lx - 4))
row=$((wy + 380 + ly + 30))  # on the thumbnail
say "first tile at x $tile_left, dragging along y $row"

# Press on the first tile's picture, move past the drag distance in small steps, let go on the third
# tile's right edge: between it and the fourth.
xdotool mousemove "$((tile_left + 41))" "$row" mousedown 1
for step in $(seq 1 24); do
  xdotool mousemove "$((tile_left + 41 + step * 8))" "$row"
  sleep 0.03
done
target=$((tile_left + 2 * 84 + 82 - 5))
xdotool mousemove "$target" "$row"
sleep 0.2
xdotool mousemove "$((target - 1))" "$row"
sleep 0.2
xdotool mouseup 1
# The drop is one step: the title takes the modified mark. Then Ctrl+S, again while a busy machine lets
# the key go by.
modified() { xdotool getwindowname "$main" 2>/dev/null | grep -q '\*'; }
wait_for 15 modified || fail "the drop changed nothing"
saved() { grep -q '"currentSlot"' "$work/project/boot.json"; }
for _ in 1 2 3; do
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key ctrl+s
  wait_for 5 saved && break
done
saved || fail "the project was not saved"

# The slots in the order of the file: picture and hold of each.
order=$(tr -d ' \n' <"$work/project/boot.json" | grep -o '"delay":[0-9]*,[^}]*"picture":"pic[0-9].bmp"[^}]*"slot":[0-9]*' |
  sed 's/"delay":\([0-9]*\),.*"picture":"\(pic[0-9]\).bmp".*"slot":\([0-9]*\)/\3:\2:\1/' | tr '\n' ' ')
say "saved: $order"
[ "$order" = "1:pic2:12 2:pic3:13 3:pic1:11 " ] || fail "the slots are not pic2, pic3, pic1 with their holds"
say "PASS: the first tile dragged between the third and the fourth moved there"
