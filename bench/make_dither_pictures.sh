#!/usr/bin/env bash
# Makes the pictures of bench/dither_figures.sh, fitted inside 636 x 384 (four times the 159 x 96 LCD):
# photos and drawings from Debian's python3-skimage (its sample data, in the public domain or CC0) and a
# logo and a text drawn here by ImageMagick. The sources are larger than need be kept; these are kept in
# bench/pictures.
#   bench/make_dither_pictures.sh
set -euo pipefail
cd "$(dirname "$0")"
magick=/usr/bin/convert
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download python3-skimage >/dev/null && dpkg-deb -x python3-skimage_*.deb sk)
data=$work/sk/usr/lib/python3/dist-packages/skimage/data
mkdir -p pictures
rm -f pictures/*
fit() { "$magick" "$1" -colorspace RGB -resize '636x384>' -colorspace sRGB -strip "$2"; }
for photo in astronaut coffee chelsea camera; do fit "$data/$photo.png" "JPG:pictures/photo-$photo.jpg"; done
fit "$data/rocket.jpg" JPG:pictures/photo-rocket.jpg
fit "$data/horse.png" PNG8:pictures/logo-horse.png
fit "$data/page.png" PNG8:pictures/text-page.png
"$magick" -size 636x384 xc:white -fill black -draw 'circle 318,192 318,40' -fill white -draw 'circle 318,192 318,90' \
  -fill black -draw 'rectangle 120,170 516,214' PNG8:pictures/logo-ring.png
"$magick" -size 636x384 xc:white -font DejaVu-Sans-Bold -pointsize 64 -fill black \
  -annotate +40+120 'Mirelo 2026' -font DejaVu-Sans -pointsize 44 -annotate +40+220 'boot animation' \
  -annotate +40+300 'LCD 159 x 96' PNG8:pictures/text-lines.png
ls -l pictures
