#!/usr/bin/env bash
# Runs the shell blocks of the README's command-line section as written, in the order shown, as a reader
# would in a fresh clone after script/run: in a scratch copy holding the README and the two programs
# where the build leaves them (build/default). A command that fails fails the test, so a README that
# drifts from the programs is caught.
#   readme_examples.sh README.md BUILD_DIR
# Exits 77 (skipped) where ImageMagick or ffmpeg, which make the examples' pictures and clip, is not installed.
set -euo pipefail
readme=$(realpath "$1")
build=$(realpath "$2")
command -v convert >/dev/null || { echo "SKIP: ImageMagick is not installed (script/setup test installs it)"; exit 77; }
command -v ffmpeg >/dev/null || { echo "SKIP: ffmpeg is not installed (script/setup test installs it)"; exit 77; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
clone=$scratch/clone
mkdir -p "$clone/build/default" "$scratch/tmp"
cp "$readme" "$clone/README.md"
ln -s "$build/mirelo" "$build/mirelo-ani" "$clone/build/default/"

awk '/^## Command line: mirelo-ani/ { section = 1; next }
     /^## / { section = 0 }
     section && /^```sh$/ { code = 1; blocks++; next }
     code && /^```$/ { code = 0; next }
     code { print }
     END { if (blocks == 0) exit 1 }' "$readme" >"$scratch/examples.sh" ||
  { echo "FAIL: the README's command-line section has no shell blocks"; exit 1; }

echo "readme: running $(grep -c . "$scratch/examples.sh") lines of examples in a scratch clone"
cd "$clone"
# mktemp in the examples makes its folder inside the scratch folder.
TMPDIR=$scratch/tmp bash -e -o pipefail -x "$scratch/examples.sh"
echo "readme: every example succeeded"
