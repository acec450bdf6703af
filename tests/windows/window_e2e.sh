#!/usr/bin/env bash
# The real Windows program under wine on an Xvfb display of its own, on Qt's windows platform, driven with
# xdotool as tests/e2e/window_dialogs_e2e.sh drives the Linux one: three pictures loaded through the
# (native) open dialog, the second given a motion, a model and the other orientation chosen, the animation
# saved through the save dialog and compared byte for byte with the file the Linux build's e2e_files
# wrote; then the project saved with Ctrl+S, Ctrl+Q, and a restart with the project in English. The
# screenshots of the Chinese and the English window go into SHOT_FOLDER.
#
#   window_e2e.sh MIRELO_EXE LINUX_E2E_FILES [SHOT_FOLDER]
#
# Wants WINEPATH (Qt's and the mingw runtime's DLLs) and QT_PLUGIN_PATH from the caller, as
# script/windows-check sets them; runs in a wine prefix of its own. Every wait is bounded; everything
# started here is stopped by its process id on the way out.
set -euo pipefail
export LC_ALL=C.UTF-8
mirelo=$1
e2e_files=$2
shots=${3:-}
started=$SECONDS
say() { printf 'windows e2e: %s\n' "$*"; }

work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" QT_QPA_PLATFORM=windows
xvfb_pid=
app_pid=
cleanup() {
  [ -z "$app_pid" ] || kill "$app_pid" 2>/dev/null || true
  wineserver --kill 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Every bound below is stretched by MIRELO_E2E_PATIENCE (4 unless set): a wait ends as soon as its
# condition holds, so a loaded machine makes a run slower rather than failing it.
patience=${MIRELO_E2E_PATIENCE:-4}
fail() {
  say "FAIL: $*"
  [ -z "$shots" ] || import -window root "$shots/windows-failure.png" 2>/dev/null || true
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

mkdir -p "$work/pictures" "$work/expected" "$work/out"
"$e2e_files" "$work/expected" || fail "e2e_files could not write the pictures"
mv "$work"/expected/pic*.bmp "$work/pictures/"

Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 15 grep -q '[0-9]' "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
wineboot --init >/dev/null 2>&1 || true
wineserver --wait
say "Xvfb on $DISPLAY, wine prefix ready in $((SECONDS - started)) s"

# Windows' names for the folders of the run.
win() { winepath -w "$1" 2>/dev/null; }
launch() {
  (cd "$work/pictures" && exec wine "$mirelo" "$@" >>"$work/mirelo.log" 2>&1) &
  app_pid=$!
}
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended"; }
# wine's windows have no process id xdotool could match: they are found by their titles.
find_window() {
  local id
  id=$(timeout $((20 * patience)) xdotool search --sync --onlyvisible --name "^$1\$" 2>/dev/null | head -1) || true
  [ -n "$id" ] && echo "$id"
}
is_closed() { ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; }

launch --lang zh
main=$(find_window '无标题 - mirelo') || fail "the main window did not appear"
size=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
[ "${size%x*}" -eq 536 ] && [ "${size#*x}" -gt 363 ] || fail "the window is $size, not 536 wide over a menu bar"
menu_height=$(((${size#*x} - 363) / 2))  # the status line under the client area is as tall as the menu bar
click() { xdotool mousemove --window "$main" "$1" $(($2 + menu_height)) click 1; }

# The native dialogs: the file name box has the focus; a whole Windows path and Enter answer them.
answer() {
  local title=$1 path=$2 dialog
  dialog=$(find_window "$title") || fail "no '$title' dialog"
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  sleep 0.3
  xdotool type --delay 3 -- "$path"
  xdotool key Return
  wait_for 10 is_closed "$title" || fail "the '$title' dialog stays open after Enter"
  alive
}
for n in 1 2 3; do
  click 36 216  # ButtonLoadAni
  answer '打开' "$(win "$work/pictures/pic$n.bmp")"
  sleep 0.5
done

# The second picture's motion, exactly as the Linux run sets it.
click 53 163
click 425 40
xdotool key --delay 5 --repeat 20 Left
xdotool key Tab Tab
xdotool key --delay 5 --repeat 30 Right
xdotool key Tab Tab
xdotool key --delay 5 --repeat 5 Right
xdotool key Tab
xdotool key --delay 5 --repeat 2 Right
xdotool key Tab Home Right Right
xdotool key Tab
xdotool key --delay 5 --repeat 5 Right
click 412 336
click 364 298    # the model box
sleep 0.5
xdotool key End Return
sleep 0.5
click 79 276     # horizontal
sleep 0.5
[ -z "$shots" ] || { mkdir -p "$shots" && import -window "$main" "$shots/screenshot-windows.png"; }

saved="$work/out/boot logo.ani"
click 103 216    # ButtonSaveAni
answer '另存为' "$(win "$saved")"
wait_for 10 test -s "$saved" || fail "nothing was saved"
if ! cmp "$saved" "$work/expected/expected.ani"; then
  say "saved:"; od -A d -t x1 "$saved" | head -10
  say "expected:"; od -A d -t x1 "$work/expected/expected.ani" | head -10
  fail "the saved file differs from the Linux build's"
fi
say "the animation: $(stat -c %s "$saved") bytes, the Linux build's"

project="$work/out/boot.json"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key ctrl+s
answer '另存为' "$(win "$project")"
wait_for 10 test -s "$project" || fail "the project was not saved"
find_window 'boot.json - mirelo' >/dev/null || fail "the title does not name the saved project"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key ctrl+q
wait_for 15 ended || fail "Ctrl+Q did not end the program"

# Again with the project, in English; its pictures are found beside it.
launch --lang en "$(win "$project")"
main=$(find_window 'boot.json - mirelo') || fail "the restarted window did not open the project"
sleep 1
[ -z "$shots" ] || import -window "$main" "$shots/screenshot-windows-en.png"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key ctrl+q
wait_for 15 ended || fail "Ctrl+Q did not end the restarted program"
say "PASS in $((SECONDS - started)) s"
