#!/usr/bin/env bash
# The real program on its own Xvfb display, driven through its real Qt file dialogs with xdotool: offer a
# FIFO as a picture, load three pictures, give the second one a motion, choose a model and then the other
# orientation, save, and compare the file byte for byte with the one e2e_files built on its own. Then the
# project: Ctrl+S through the save dialog, Ctrl+Q with no question, a restart with the file, a change and
# Ctrl+Q: the unsaved-changes question; and kill -9 after a change: the next start offers the recovery
# and restores it, and saving it asks before it replaces the project file.
#
#   window_dialogs_e2e.sh MIRELO E2E_FILES [SCREENSHOT_FOLDER]
#
# Exits 77 (skipped) when Xvfb or xdotool is missing. Every wait is bounded; everything started here is
# stopped by its process id on the way out.
set -euo pipefail

# The tools match window titles in Chinese: they need a UTF-8 locale, whatever the caller's is.
export LC_ALL=C.UTF-8
mirelo=$1
e2e_files=$2
shots=${3:-}
started=$SECONDS

say() { printf 'e2e: %s\n' "$*"; }
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { say "SKIP: $tool is not installed (script/setup installs it)"; exit 77; }
done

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

shot() {
  if [ -n "$shots" ] && command -v import >/dev/null; then
    mkdir -p "$shots"
    import -window root "$shots/$1.png" 2>/dev/null || true
  fi
}
fail() {
  say "FAIL: $*"
  shot failure
  [ ! -s "$work/mirelo.log" ] || { say "program output:"; cat "$work/mirelo.log"; }
  exit 1
}

# Every bound below is stretched by MIRELO_E2E_PATIENCE (4 unless set): a wait ends as soon as its
# condition holds, so a loaded machine makes a run slower rather than failing it.
patience=${MIRELO_E2E_PATIENCE:-4}
# Polls a command every 0.1 s for at most $1 seconds.
wait_for() {
  local limit=$1
  shift
  local tries=$((limit * 10 * patience))
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

mkdir -p "$work/pictures" "$work/expected" "$work/out" "$work/home"
chmod 700 "$work/home"
"$e2e_files" "$work/expected" || fail "e2e_files could not write the pictures"
mv "$work"/expected/pic*.bmp "$work/pictures/"
mkfifo "$work/pictures/pipe.bmp"

# A display of its own: Xvfb picks a free number and writes it once it accepts clients.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 15 grep -q '[0-9]' "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(tr -dc '0-9' <"$work/display")"
say "Xvfb on $DISPLAY"

# Starts the program with the arguments given, in a home of its own, in the locale $locale (when set).
locale=
launch() {
  (cd "$work/pictures" && exec env -u LANGUAGE ${locale:+LC_ALL="$locale"} QT_QPA_PLATFORM=xcb HOME="$work/home" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" XDG_RUNTIME_DIR="$work/home" \
    "$mirelo" "$@" >>"$work/mirelo.log" 2>&1) &
  app_pid=$!
}
# In Chinese whatever the locale says; Qt's own dialogs then speak Chinese too.
start() { launch --lang zh "$@"; }
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
start

# xdotool search prints an X error when a window vanishes while it looks; that is only a miss.
windows() { xdotool search --all --onlyvisible --pid "$app_pid" "$@" 2>/dev/null; }
# The id of the window titled $1, waiting for it up to 15 s; fails when it does not come.
find_window() {
  local id
  id=$(timeout $((15 * patience)) xdotool search --all --sync --onlyvisible --pid "$app_pid" --name "^$1\$" 2>/dev/null | head -1) || true
  [ -n "$id" ] && echo "$id"
}
# Qt's file dialogs by their titles in Chinese, or in English where Qt's translations are missing.
open_title='(打开|Open)'
save_title='(另存为|Save As)'
is_open() { windows --name "^$1\$" >/dev/null; }
is_closed() { ! is_open "$1"; }
has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }
alive() { kill -0 "$app_pid" 2>/dev/null || fail "the program ended"; }
only_main_window() { [ "$(windows | wc -l)" -eq 1 ]; }

# The title is the project's name, its modified mark and the program's name.
main=$(find_window '.* - mirelo') || fail "the main window did not appear"
geometry=$(xdotool getwindowgeometry "$main")
say "main window: $(echo "$geometry" | tr -s ' \n' ' ')"
# The client area is fixed at 536 x 363 between the menu bar and the status line, which is as tall as the
# menu bar; the window is as much taller as the two.
size=$(echo "$geometry" | sed -n 's/.*Geometry: \([0-9]*x[0-9]*\).*/\1/p')
[ "${size%x*}" -eq 536 ] && [ "${size#*x}" -gt 363 ] || fail "the window is $size, not 536 wide over a menu bar"
menu_height=$(((${size#*x} - 363) / 2))

# Clicks at a point of the client area (panels at 0 and 281).
click() { xdotool mousemove --window "$main" "$1" $(($2 + menu_height)) click 1; }

# Types a path into the file name box of the dialog titled $1 and presses Enter. Keys sent before the
# new dialog holds the focus are lost, and the completer's popup may take an Enter: so wait for the
# focus, and type again (over the whole box) while the dialog stays open.
# A third argument names a screenshot of the dialog before the answer.
answer() {
  local title=$1 path=$2 dialog
  dialog=$(find_window "$title") || fail "no '$title' dialog"
  [ -z "${3:-}" ] || { sleep 0.5; shot "$3"; }
  for _ in 1 2 3; do
    wait_for 5 has_focus "$dialog" || xdotool windowfocus --sync "$dialog" 2>/dev/null || true
    xdotool key ctrl+a
    xdotool type --delay 2 -- "$path"
    xdotool key Return
    wait_for 3 is_closed "$title" && break
  done
  is_closed "$title" || fail "the '$title' dialog stays open after Enter"
  alive
}

load() {
  click 36 216  # ButtonLoadAni, 8,204 57x25 on PanelPictures
  answer "$open_title" "$1" "${2:-}"
  sleep 0.3
  only_main_window || fail "loading $1 showed a message"
}

# A FIFO typed into the open dialog is refused without a word and without blocking.
load "$work/pictures/pipe.bmp" open-dialog
for n in 1 2 3; do load "$work/pictures/pic$n.bmp"; done
shot loaded

# The second picture's motion, with the keyboard on the focused bars (Tab follows the settings' order).
click 53 163     # SpeedButtonPic2
click 425 40     # the thumb of ScrollBarStartX, centred at 0: takes the focus, moves nothing
xdotool key --delay 5 --repeat 20 Left   # start X -20 (the end follows)
xdotool key Tab Tab
xdotool key --delay 5 --repeat 30 Right  # end X 10
xdotool key Tab Tab
xdotool key --delay 5 --repeat 5 Right   # X step 5
xdotool key Tab
xdotool key --delay 5 --repeat 2 Right   # Y step 2
xdotool key Tab Home Right Right         # three passes
xdotool key Tab
xdotool key --delay 5 --repeat 5 Right   # hold 0.25 s
click 412 336    # RadioButtonDispClearYes
shot motion

click 364 298    # the arrow of ComboBoxAniVer
wait_for 5 test "$(windows | wc -l)" -gt 1 || fail "the model list did not open"
xdotool key End Return  # the last model, "K90(1690)": vertical
wait_for 5 only_main_window || fail "the model list did not close"
click 79 276     # RadioButtonHorizontal, after the model (choosing a model sets the orientation)
shot choices

saved="$work/out/boot logo.ani"
click 103 216    # ButtonSaveAni
answer "$save_title" "$saved"
wait_for 10 test -s "$saved" || fail "nothing was saved"
sleep 0.3
only_main_window || fail "the save showed a message"
shot saved

if ! cmp "$saved" "$work/expected/expected.ani"; then
  say "saved:";    od -A d -t x1 "$saved" | head -20
  say "expected:"; od -A d -t x1 "$work/expected/expected.ani" | head -20
  fail "the saved file differs from the expected one"
fi
left=$(ls -A "$work/out")
[ "$left" = "boot logo.ani" ] || fail "the output folder holds: $left"
alive
say "the animation: $(stat -c %s "$saved") bytes as expected"

# Keys for the main window: with no window manager, the focus does not come back to it by itself after a
# dialog closes.
main_keys() {
  xdotool windowfocus --sync "$main" 2>/dev/null || true
  xdotool key "$@"
}

# The menu bar and a slot button's context menu, for the eye.
main_keys alt+f
sleep 0.5
shot menu-file
xdotool key Escape
wait_for 5 only_main_window || fail "the file menu did not close"
xdotool mousemove --window "$main" 53 $((163 + menu_height)) click 3  # SpeedButtonPic2
sleep 0.5
shot context-menu
xdotool key Escape
wait_for 5 only_main_window || fail "the context menu did not close"

# The project through the real save dialog; the title then names it, unmodified.
project="$work/out/boot.json"
main_keys ctrl+s
answer "$save_title" "$project"
wait_for 10 test -s "$project" || fail "the project was not saved"
main=$(find_window 'boot.json - mirelo') || fail "the title does not name the saved project unmodified"
cp "$project" "$work/saved.json"

# Nothing is unsaved: Ctrl+Q ends the program without a question.
main_keys ctrl+q
wait_for 10 ended || fail "Ctrl+Q did not end the program"
wait "$app_pid" || fail "the program ended with $?"

# A restart with the project; a change marks it, and Ctrl+Q asks.
start "$project"
main=$(find_window 'boot.json - mirelo') || fail "the restarted window did not open the project"
click 53 163     # SpeedButtonPic2
click 425 40     # ScrollBarStartX takes the focus
xdotool key Left
main=$(find_window 'boot.json\* - mirelo') || fail "a change did not mark the title"
main_keys ctrl+q
question=$(find_window mirelo) || fail "Ctrl+Q with a change did not ask"
shot unsaved-question
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key Escape  # Cancel: the window stays, with its change
wait_for 5 is_closed mirelo || fail "the question did not close on Escape"
alive

# The change reaches the recovery file a few seconds later; a kill -9 leaves it behind.
recovery() { find "$work/home" -name 'recovery-*.json' -size +0 | grep -q .; }
wait_for 15 recovery || fail "no recovery file was written after the change"
kill -9 "$app_pid"
wait "$app_pid" 2>/dev/null || true

# The next start offers to restore it; restoring gives the changed project back, still unsaved.
start
question=$(find_window mirelo) || fail "the start after a kill did not offer the recovery"
shot recovery-question
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key alt+r
wait_for 5 is_closed mirelo || fail "the recovery question did not close"
main=$(find_window 'boot.json\* - mirelo') || fail "the restored project is not the changed boot.json"
main_keys ctrl+s
# The recovery file only proposed the project file, which this run has not opened: it asks first.
question=$(find_window mirelo) || fail "saving the restored project over its file did not ask"
shot replace-question
xdotool windowfocus --sync "$question" 2>/dev/null || true
xdotool key alt+y
wait_for 5 is_closed mirelo || fail "the replace question did not close"
wait_for 10 bash -c '! cmp -s "$1" "$2"' _ "$project" "$work/saved.json" || fail "saving the restored project changed nothing"
grep -q -- '-21' "$project" || fail "the restored project lacks the changed start: $(cat "$project")"
main=$(find_window 'boot.json - mirelo') || fail "the title keeps the modified mark after Ctrl+S"
main_keys ctrl+q
wait_for 10 ended || fail "Ctrl+Q after the save did not end the program"
! recovery || fail "a clean exit left the recovery file"
# Whether a window of the program has the title $1; `main` is then that window. xdotool's search by name
# misses a Chinese title set under a locale the system has not generated, the name it reads back does not.
titled() {
  local id
  for id in $(windows); do
    [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { main=$id; return 0; }
  done
  return 1
}

# Without --lang the locale chooses: Chinese for Chinese and for the plain C locale, English for any other.
for choice in de_DE.UTF-8:Untitled en_US.UTF-8:Untitled zh_TW.UTF-8:无标题 C:无标题; do
  locale=${choice%%:*}
  launch
  wait_for 15 titled "${choice#*:} - mirelo" || fail "in the locale $locale the window is not titled '${choice#*:} - mirelo'"
  [ "$locale" != de_DE.UTF-8 ] || shot window-english
  main_keys ctrl+q
  wait_for 10 ended || fail "Ctrl+Q did not end the program in the locale $locale"
done
# --lang over the locale.
locale=zh_CN.UTF-8
launch --lang en
wait_for 15 titled "Untitled - mirelo" || fail "--lang en in the locale $locale is not English"
main_keys ctrl+q
wait_for 10 ended || fail "Ctrl+Q did not end the program started with --lang en"
say "PASS in $((SECONDS - started)) s"
