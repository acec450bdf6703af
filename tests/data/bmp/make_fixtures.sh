#!/bin/sh
# Regenerates the 1-bit BMP fixtures from the PBM sources with the tools users make them with, and checks
# that netpbm decodes every BMP back to its source. Needs ImageMagick 6 (convert) and netpbm.
set -eu
cd "$(dirname "$0")"
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
for src in pattern13x9 pattern33x5; do
  convert "$src.pbm" -monochrome "$src-im.bmp"            # 108-byte header, pixels at 130
  convert "$src.pbm" -monochrome "BMP3:$src-im-bmp3.bmp"  # 40-byte header, pixels at 62
  ppmtobmp -bpp 1 "$src.pbm" >"$src-netpbm.bmp" 2>/dev/null
  pnmtopnm "$src.pbm" >"$raw"
  for bmp in "$src-im.bmp" "$src-im-bmp3.bmp" "$src-netpbm.bmp"; do
    bmptopnm "$bmp" 2>/dev/null | cmp -s - "$raw" || { echo "$bmp does not decode to $src.pbm" >&2; exit 1; }
  done
done
