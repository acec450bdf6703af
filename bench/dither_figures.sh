#!/usr/bin/env bash
# The error figure (lower is closer to the picture as seen; see halftone/error_figure.h) of every method of
# mirelo-ani convert against netpbm's pamditherbw and ImageMagick's dithers, on the pictures of
# bench/pictures (photos, logos and text made by bench/make_dither_pictures.sh), each fitted to the 159 x 96
# LCD: mirelo-ani from the picture itself, the others from it shrunk in linear light by ImageMagick. Every
# result is held to the same picture as seen: the source shrunk by mirelo's conversion.
# pamditherbw starts its error diffusion from random errors: a fixed seed keeps its figures from run to run.
# Prints one table per picture, the method convert picks by itself, and whether mirelo's best is at or
# below the best of the others; exits 1 where it is not.
#   bench/dither_figures.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build/default}
here=$(cd "$(dirname "$0")" && pwd)
mirelo=$build/mirelo-ani
figure=$build/bench/dither_figure
magick=/usr/bin/convert  # ImageMagick's own, not a wrapper found earlier on the PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

methods="threshold floyd-steinberg jarvis stucki burkes sierra sierra2 sierra-lite atkinson ostromoukhov zhou-fang riemersma dbs bayer2 bayer4 bayer8 bayer16 clustered blue-noise"

fails=0
for source in "$here"/pictures/*; do
  name=$(basename "${source%.*}")
  picture=$work/fitted.png
  "$magick" "$source" -colorspace RGB -resize 159x96 -colorspace sRGB "PNG24:$picture"
  : >"$work/rows"
  for m in $methods; do
    f=$("$mirelo" convert "$source" --lcd 159x96 -o "$work/m.bmp" --dither "$m" --report | sed -n 's/.*error figure \([0-9.]*\).*/\1/p')
    echo "mirelo $m $f" >>"$work/rows"
  done
  chosen=$("$mirelo" convert "$source" --lcd 159x96 -o "$work/m.bmp" --report | sed -n 's/.*error figure \([0-9.]*\) (\(.*\))/\2 \1/p')
  pngtopam "$picture" | ppmtopgm >"$work/p.pgm"
  for option in -floyd -atkinson -hilbert -dither8 -cluster3 -cluster4 -cluster8 -threshold; do
    pamditherbw "$option" -randomseed 1 "$work/p.pgm" 2>/dev/null | pamtopnm >"$work/n.pbm"
    echo "pamditherbw $option $("$figure" "$source" "$work/n.pbm")" >>"$work/rows"
  done
  for option in "-dither FloydSteinberg -monochrome" "-dither Riemersma -monochrome" "-ordered-dither o2x2" \
    "-ordered-dither o4x4" "-ordered-dither o8x8" "-ordered-dither h4x4a" "-ordered-dither h6x6a" \
    "-ordered-dither h8x8a" "-threshold 50%"; do
    # shellcheck disable=SC2086
    "$magick" "$picture" -colorspace Gray $option "pbm:$work/i.pbm"
    echo "imagemagick ${option// /_} $("$figure" "$source" "$work/i.pbm")" >>"$work/rows"
  done
  awk 'NF < 3 { print "no figure: " $0; bad = 1 } END { exit bad }' "$work/rows" >&2 || exit 1
  best_mirelo=$(awk '$1 == "mirelo"' "$work/rows" | sort -k3 -g | head -1)
  best_peer=$(awk '$1 != "mirelo"' "$work/rows" | sort -k3 -g | head -1)
  echo "== $name: convert picks ${chosen}; best mirelo: $best_mirelo; best other: $best_peer"
  awk '{ printf "  %-12s %-32s %6.2f\n", $1, $2, $3 }' "$work/rows"
  awk -v a="${best_mirelo##* }" -v b="${best_peer##* }" 'BEGIN { exit !(a <= b) }' ||
    { echo "  FAIL: mirelo's best is above the others' best"; fails=$((fails + 1)); }
done
[ "$fails" -eq 0 ] || exit 1
echo "on every picture mirelo's best is at or below the best of pamditherbw and ImageMagick"
