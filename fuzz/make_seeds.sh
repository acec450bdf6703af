#!/usr/bin/env bash
# Writes the generated part of the seed corpus: small 1-bit BMPs at the size limits and damaged ones into
# corpus/bmp/, whole projects in the ani_file target's input layout into corpus/ani_file/, and small
# pictures of each format Qt reads here, made by ImageMagick, in the picture target's layout into
# corpus/picture/. The bmpsuite copies in corpus/bmp/ come from tests/fixtures/bmpsuite/ and are kept as
# they are; corpus/description/ is written by hand.
set -euo pipefail
cd "$(dirname "$0")"
bmp_dir=corpus/bmp
ani_dir=corpus/ani_file
suite=../tests/fixtures/bmpsuite

# hex_* append \xHH escapes to $out, written with one printf at the end.
out=""
hex_u8() { local v x; for v; do printf -v x "\\\\x%02x" $((v & 0xFF)); out+=$x; done; }
hex_u16() { hex_u8 $(($1)) $(($1 >> 8)); }
hex_u32() { hex_u8 $(($1)) $(($1 >> 8)) $(($1 >> 16)) $(($1 >> 24)); }
hex_text() { local i x; for ((i = 0; i < ${#1}; i++)); do printf -v x '\\x%02x' "'${1:i:1}"; out+=$x; done; }
flush() { printf "$out" >"$1"; out=""; }

stride() { echo $(((($1 + 31) / 32) * 4)); }

# bmp_bytes WIDTH HEIGHT [ROWS]: headers, a black-and-white palette and ROWS stored rows (all of them by
# default) of a pattern that mixes dark and light pixels in every byte, padding included.
bmp_bytes() {
  local w=$1 h=$2 rows=${3:-}
  local abs=$((h < 0 ? -h : h)) s; s=$(stride "$w")
  rows=${rows:-$abs}
  hex_text BM; hex_u32 $((62 + abs * s)); hex_u32 0; hex_u32 62
  hex_u32 40; hex_u32 "$w"; hex_u32 "$h"; hex_u16 1; hex_u16 1; hex_u32 0; hex_u32 $((abs * s))
  hex_u32 2835; hex_u32 2835; hex_u32 2; hex_u32 2
  hex_u32 0x000000; hex_u32 0xFFFFFF
  local r j
  for ((r = 0; r < rows; r++)); do
    for ((j = 0; j < s; j++)); do hex_u8 $(((r * 37 + j * 11) ^ (r << 2) ^ 0x5A)); done
  done
}

bmp() { bmp_bytes "${@:2}"; flush "$bmp_dir/$1"; }

bmp 1x1.bmp 1 1
bmp 31x12.bmp 31 12
bmp 32x8.bmp 32 8
bmp 33x9.bmp 33 9
bmp 255x255.bmp 255 255
bmp 256x4-too-wide.bmp 256 4
bmp 8x256-too-tall.bmp 8 256
bmp 20x10-top-down.bmp 20 -10
bmp 32x32-truncated-pixels.bmp 32 32 16
bmp_bytes 32 32; out=${out:0:$((30 * 4))}; flush "$bmp_dir/truncated-header.bmp"

for f in g/pal1.bmp g/pal1bg.bmp g/pal1wb.bmp q/pal1p1.bmp q/pal1huffmsb.bmp x/ba-bm.bmp b/badbitssize.bmp \
         b/baddens1.bmp b/baddens2.bmp b/badfilesize.bmp b/badheadersize.bmp b/badplanes.bmp b/badwidth.bmp \
         b/badbitcount.bmp b/shortfile.bmp; do
  if [ -f "$suite/$f" ]; then install -m 644 "$suite/$f" "$bmp_dir/bmpsuite-${f//\//-}"; fi
done

# project NAME MODEL_BYTE ORIENTATION TIMES FILE_NAME, then slot_* calls, then flush_project NAME.
project() { out=""; hex_u8 "$1" "$2" "$3" $(printf %s "$4" | wc -c); out+=$(printf %s "$4" | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/ \([0-9a-f][0-9a-f]\)/\\x\1/g; s/ //g'); }
settings() { hex_u8 0 10 0xFF 5 0 100 0 40 3 2 0 1 20 0 1 0; }
# slot_picture KIND WIDTH_BYTE HEIGHT_BYTE FILE
slot_picture() { hex_u8 "$1"; settings; hex_u8 "$2" "$3"; hex_u16 "$(stat -c %s "$4")"; out+=$(od -An -v -tx1 "$4" | tr -s ' \n' ' ' | sed 's/ \([0-9a-f][0-9a-f]\)/\\x\1/g; s/ //g'); }
slot_other() { hex_u8 "$1"; settings; hex_u8 "$2" "$3"; }
slot_empty() { hex_u8 0; }

project 2 0 3 noname.ani
slot_picture 5 0 0 "$bmp_dir/33x9.bmp"
flush "$ani_dir/one-picture-vertical"

project 1 1 255 "开机动画.ani"
slot_empty; slot_picture 5 0 0 "$bmp_dir/31x12.bmp"; slot_empty; slot_empty; slot_picture 5 0 0 "$bmp_dir/bmpsuite-g-pal1.bmp"
flush "$ani_dir/two-pictures-horizontal-gap"

project 4 0 1 "a-name-of-forty-bytes-for-the-cut-.ani"
for ((i = 0; i < 20; i++)); do slot_picture 5 0 0 "$bmp_dir/1x1.bmp"; done
flush "$ani_dir/twenty-pictures"

project 3 1 7 $'\xff\xfe\xc4\xe3not-utf8.ani'
slot_other 2 16 16; slot_other 3 8 8; slot_picture 1 255 255 "$bmp_dir/32x32-truncated-pixels.bmp"
slot_picture 1 20 10 "$bmp_dir/20x10-top-down.bmp"
flush "$ani_dir/missing-folder-truncated-top-down"

project 0 0 255 x.ani
slot_picture 5 0 0 "$bmp_dir/32x8.bmp"
flush "$ani_dir/no-model"

project 2 0 1 big.ani
slot_picture 5 0 0 "$bmp_dir/255x255.bmp"
flush "$ani_dir/largest-picture-vertical"

project 2 1 2 bad.ani
slot_picture 1 127 64 "$bmp_dir/bmpsuite-q-pal1huffmsb.bmp"
flush "$ani_dir/compressed-picture"

# picture NAME FORMAT_BYTE FLAGS CONVERT_ARGS...: the seven option bytes of picture_fuzz.cpp (a threshold
# of 128, a box of 40 x 30, brightness and contrast 0), then the picture ImageMagick writes for CONVERT_ARGS.
pic_dir=corpus/picture
picture() {
  local name=$1 format=$2 flags=$3
  shift 3
  local tmp; tmp=$(mktemp -d)
  convert "$@" -strip "$tmp/$name"
  { printf "\\x$(printf %02x "$format")\\x$(printf %02x "$flags")\\x80\\x27\\x1d\\x00\\x00"; cat "$tmp/$name"; } >"$pic_dir/$name"
  rm -rf "$tmp"
}
# picture_fuzz picks format k from Qt's list (here: bmp cur gif icns ico jpeg jpg mng pbm pgm png ppm tga tif
# tiff wbmp webp xbm xpm); 0 lets the content decide. TGA and WBMP have no signature to be found by.
mkdir -p "$pic_dir"
gradient=(-size 24x16 gradient:white-black)
picture gradient.png 0 0 "${gradient[@]}"
picture gradient-atkinson-inverted.png 0 6 "${gradient[@]}"
picture gradient.jpg 0 1 "${gradient[@]}" -quality 60
picture gradient.bmp 0 3 "${gradient[@]}" -type TrueColor
picture gradient.pgm 0 0 "${gradient[@]}"
picture gradient.ppm 0 0 "${gradient[@]}" -type TrueColor
picture gradient.pbm 0 0 "${gradient[@]}"
picture gradient.xbm 0 0 "${gradient[@]}"
picture gradient.xpm 0 0 "${gradient[@]}" -colors 4
picture gradient.ico 0 0 "${gradient[@]}"
picture gradient.tif 0 0 "${gradient[@]}" -compress lzw
picture gradient.webp 0 0 "${gradient[@]}" -quality 50
picture gradient.tga 13 0 "${gradient[@]}"
picture gradient.wbmp 16 0 "${gradient[@]}"
picture two-frames.gif 0 0 -size 12x8 xc:white xc:black -loop 0
picture transparent.png 0 0 -size 16x16 xc:none -fill black -draw "circle 8,8 8,3"
picture wider-than-255.png 0 0 -size 300x20 gradient:black-white
picture fitted.png 0 8 -size 60x60 pattern:checkerboard
picture one-row-of-1000.png 0 0 -size 1000x1 xc:gray

# The video target: small clips made by ffmpeg (Debian's `ffmpeg`) from raw grey frames, each after the
# target's four bytes of options (frames, flags, from, to in tenths of a second). Skipped without ffmpeg.
video_dir=corpus/video
if command -v ffmpeg >/dev/null; then
  mkdir -p "$video_dir"
  scratch=$(mktemp -d)
  for k in 0 1 2 3 4 5 6 7; do head -c 192 /dev/zero | tr '\0' "\\$(printf '%03o' $((20 + 28 * k)))"; done >"$scratch/frames.raw"
  clip() {  # clip NAME OPTION_BYTES ENCODER_OPTIONS...
    local name=$1 options=$2
    shift 2
    ffmpeg -hide_banner -loglevel error -y -f rawvideo -pix_fmt gray -s 16x12 -r 8 -i "$scratch/frames.raw" "$@" \
      "$scratch/$name"
    { printf "$options"; cat "$scratch/$name"; } >"$video_dir/$name"
  }
  clip h264.mp4 '\x03\x00\x00\x00' -c:v libx264 -pix_fmt yuv420p
  clip mjpeg.mov '\x04\x01\x00\x00' -c:v mjpeg -pix_fmt yuvj420p -q:v 20
  clip vp9.webm '\x02\x06\x02\x08' -c:v libvpx-vp9
  clip vp8.mkv '\x05\x01\x01\x00' -c:v libvpx
  clip mpeg4.avi '\x03\x00\x00\x00' -c:v mpeg4 -q:v 20
  clip anim.webp '\x03\x01\x00\x00' -c:v libwebp_anim -lossless 1 -loop 0
  ffmpeg -hide_banner -loglevel error -y -i "$scratch/h264.mp4" -c copy -metadata:s:v:0 rotate=90 "$scratch/turned.mp4"
  { printf '\x02\x00\x00\x00'; cat "$scratch/turned.mp4"; } >"$video_dir/turned.mp4"
  rm -rf "$scratch"
fi
