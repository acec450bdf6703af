#!/usr/bin/env bash
# mirelo-ani convert against ImageMagick on the same 6000 x 4000 photo, as JPEG and as PNG: wall time and
# peak memory of each whole command, by /usr/bin/time -v, the median of RUNS runs taken in turns. Then every
# method of mirelo-ani on the JPEG against ImageMagick's of the same family (error diffusion against its
# Floyd-Steinberg, threshold maps against its ordered 8 x 8, the threshold against its threshold).
#
#   bench/convert_vs_imagemagick.sh [build/default/mirelo-ani] [RUNS]
#
# The photo is made here by ImageMagick (a plasma fractal enlarged, with noise, so that neither format
# compresses it much better than a real photo); nothing large is kept in the repository.
set -euo pipefail

mirelo=${1:-build/default/mirelo-ani}
runs=${2:-5}
magick=/usr/bin/convert  # ImageMagick's own, not a wrapper found earlier on the PATH
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$magick" -size 600x400 -seed 7 plasma:fractal -resize '6000x4000!' -attenuate 0.3 +noise Uniform -depth 8 \
  "$work/photo.png"
"$magick" "$work/photo.png" -quality 90 "$work/photo.jpg"

# One run: "seconds kilobytes".
measure() {
  /usr/bin/time -v "$@" 2>"$work/time" >/dev/null
  awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + t[i] }
              /Maximum resident set size/ { kb = $2 } END { print s, kb }' "$work/time"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for format in jpg png; do
  photo="$work/photo.$format"
  : >"$work/a" && : >"$work/b"
  for _ in $(seq "$runs"); do
    measure "$mirelo" convert "$photo" -o "$work/a.bmp" --fit 159x96 --dither floyd-steinberg >>"$work/a"
    measure "$magick" "$photo" -resize 159x96 -dither FloydSteinberg -monochrome "BMP3:$work/b.bmp" >>"$work/b"
  done
  a_s=$(cut -d' ' -f1 "$work/a" | median) a_kb=$(cut -d' ' -f2 "$work/a" | median)
  b_s=$(cut -d' ' -f1 "$work/b" | median) b_kb=$(cut -d' ' -f2 "$work/b" | median)
  awk -v f="$format" -v as="$a_s" -v ak="$a_kb" -v bs="$b_s" -v bk="$b_kb" 'BEGIN {
    printf "%s 6000x4000: mirelo-ani %.2f s %.0f MB, ImageMagick %.2f s %.0f MB: %.1f times as fast, %.2f of the memory\n",
           f, as, ak / 1024, bs, bk / 1024, bs / as, ak / bk }'
done

photo="$work/photo.jpg"
for method in threshold floyd-steinberg jarvis stucki burkes sierra sierra2 sierra-lite atkinson ostromoukhov \
  zhou-fang riemersma dbs bayer2 bayer4 bayer8 bayer16 clustered blue-noise; do
  case $method in
    threshold) peer=(-threshold 50%) ;;
    bayer* | clustered | blue-noise) peer=(-ordered-dither o8x8) ;;
    *) peer=(-dither FloydSteinberg -monochrome) ;;
  esac
  : >"$work/a" && : >"$work/b"
  for _ in $(seq "$runs"); do
    measure "$mirelo" convert "$photo" -o "$work/a.bmp" --lcd 159x96 --dither "$method" >>"$work/a"
    measure "$magick" "$photo" -resize 159x96 "${peer[@]}" "BMP3:$work/b.bmp" >>"$work/b"
  done
  a_s=$(cut -d' ' -f1 "$work/a" | median) a_kb=$(cut -d' ' -f2 "$work/a" | median)
  b_s=$(cut -d' ' -f1 "$work/b" | median) b_kb=$(cut -d' ' -f2 "$work/b" | median)
  awk -v m="$method" -v as="$a_s" -v ak="$a_kb" -v bs="$b_s" -v bk="$b_kb" 'BEGIN {
    printf "%-16s mirelo-ani %.2f s %4.0f MB, ImageMagick %.2f s %4.0f MB: %5.1f times as fast, %.2f of the memory%s\n",
           m, as, ak / 1024, bs, bk / 1024, bs / as, ak / bk, (bs / as >= 5 && ak / bk <= 0.25) ? "" : "  MISSED" }'
done
