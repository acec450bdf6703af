#!/usr/bin/env bash
# The Windows programs give the Linux ones' bytes: `build`, `convert` and `render` of the same inputs run
# by the Linux mirelo-ani and by mirelo-ani.exe under wine (a name with Chinese and a space on the way),
# and every output compared byte for byte; and a device name refused as an output.
#   same_bytes.sh LINUX_MIRELO_ANI WINDOWS_MIRELO_ANI_EXE DATA_FOLDER
set -euo pipefail
linux=$(realpath "$1")
windows=$(realpath "$2")
data=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for side in linux windows; do
  dir="$work/$side/图片 folder"
  mkdir -p "$dir"
  cp "$data/bmp/pattern33x5-im.bmp" "$dir/logo.bmp"
  cp "$data/bmp/pattern13x9-im.bmp" "$dir/文字.bmp"
  cp "$data/icon/window-icon-32.png" "$dir/photo.png"
  cat >"$dir/boot.json" <<'JSON'
{ "model": "K10", "orientation": "horizontal", "times": 3,
  "slots": [ { "slot": 1, "picture": "logo.bmp", "start": [-50, 10], "end": [0, 10], "step": [5, 0],
               "delay": 20, "moveClear": false, "dispClear": true },
             { "slot": 2, "picture": "文字.bmp", "delay": 100, "dispClear": true } ] }
JSON
done

run() {
  local side=$1
  shift
  local dir="$work/$side/图片 folder"
  if [ "$side" = linux ]; then
    (cd "$dir" && "$linux" "$@")
  else
    (cd "$dir" && wine "$windows" "$@" | tr -d '\r')
  fi
}
for side in linux windows; do
  run $side build boot.json -o "启动 logo.ani" >/dev/null
  run $side convert photo.png -o converted.bmp --lcd K10 --dither floyd-steinberg >/dev/null
  run $side convert photo.png -o small.bmp --fit 20x20 --contrast 25 --brightness -10 --invert >/dev/null
  run $side render "启动 logo.ani" -o preview.gif --scale 2 >/dev/null
  run $side render boot.json -o frames/ --lcd 130x64 >/dev/null
  run $side info "启动 logo.ani" --json >"$work/$side.info.json"
done

failed=0
for f in "启动 logo.ani" converted.bmp small.bmp preview.gif frames/frames.txt; do
  if cmp -s "$work/linux/图片 folder/$f" "$work/windows/图片 folder/$f"; then
    echo "same: $f"
  else
    echo "DIFFERENT: $f"
    failed=1
  fi
done
if diff -r "$work/linux/图片 folder/frames" "$work/windows/图片 folder/frames" >/dev/null; then
  echo "same: frames/ ($(ls "$work/linux/图片 folder/frames" | wc -l) files)"
else
  echo "DIFFERENT: frames/"
  failed=1
fi
cmp -s "$work/linux.info.json" "$work/windows.info.json" || { echo "DIFFERENT: info --json"; failed=1; }

# A name Windows keeps for a device is refused with the reason, and nothing is written: a save to NUL.ani
# would otherwise report success with the bytes gone.
dir="$work/windows/图片 folder"
if (cd "$dir" && wine "$windows" build boot.json -o nul.ani >"$work/nul.out" 2>&1); then
  echo "SAVED: build -o nul.ani"
  failed=1
elif ! grep -q NUL "$work/nul.out"; then
  echo "NO REASON: build -o nul.ani said: $(tr -d '\r' <"$work/nul.out")"
  failed=1
else
  echo "refused: nul.ani ($(tr -d '\r' <"$work/nul.out" | head -1))"
fi
exit $failed
