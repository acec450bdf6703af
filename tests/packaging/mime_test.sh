#!/usr/bin/env bash
# The desktop entry passes files and names the types mirelo opens; the project type the package installs
# tells a project file from other JSON by its name or its content, and leaves *.ani to the system's type.
# Skips (77) without shared-mime-info's tools or gio.
set -euo pipefail
packaging=$1
for tool in update-mime-database gio desktop-file-validate; do
  command -v "$tool" >/dev/null || { echo "no $tool"; exit 77; }
done
[ -f /usr/share/mime/packages/freedesktop.org.xml ] || { echo "no freedesktop.org.xml"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

desktop=$packaging/mirelo.desktop
[ -z "$(desktop-file-validate "$desktop" 2>&1)" ] || { desktop-file-validate "$desktop"; failed=1; }
grep -qx 'Exec=mirelo %F' "$desktop" || { echo "the desktop entry passes no files"; failed=1; }
types=$(sed -n 's/^MimeType=//p' "$desktop")
for type in application/x-mirelo-project application/x-navi-animation; do
  [[ ";$types" == *";$type;"* ]] || { echo "the desktop entry does not name $type"; failed=1; }
done
[[ ";$types" != *";application/json;"* ]] || { echo "the desktop entry claims every JSON file"; failed=1; }

mkdir -p "$work/share/mime/packages"
cp /usr/share/mime/packages/freedesktop.org.xml "$packaging/mirelo.xml" "$work/share/mime/packages/"
update-mime-database "$work/share/mime" >/dev/null 2>&1
project='{
    "model": "K10",
    "orientation": "vertical",
    "slots": [
        {
            "delay": 10,
            "dispClear": false,
            "moveClear": true,
            "picture": "a.bmp",
            "slot": 1
        }
    ],
    "times": 1
}'
printf '%s\n' "$project" >"$work/boot.json"
printf '%s\n' "$project" >"$work/boot.mirelo.json"
printf '%s\n' "$project" >"$work/boot"
printf '{"slots": [], "name": "not ours"}\n' >"$work/other.json"
printf '{"moveClear": true}\n' >"$work/plain.mirelo.json"
printf 'RIFF\0\0\0\0ACONanih' >"$work/cursor.ani"
expect() {
  local got
  got=$(XDG_DATA_DIRS="$work/share" XDG_DATA_HOME="$work/none" gio info -a standard::content-type "$work/$1" 2>/dev/null |
    sed -n 's/^ *standard::content-type: //p')
  [ "$got" = "$2" ] || { echo "$1: $got, not $2"; failed=1; }
}
expect boot.json application/x-mirelo-project
expect boot.mirelo.json application/x-mirelo-project
expect boot application/x-mirelo-project
expect other.json application/json
expect plain.mirelo.json application/x-mirelo-project
expect cursor.ani application/x-navi-animation
exit $failed
