#!/usr/bin/env bash
# A Windows icon file from square PNG pictures (16 to 256 pixels), each stored as it is: Windows reads
# PNG entries of an .ico since Vista.
#   make_ico.sh OUT.ico PNG...
set -euo pipefail
out=$1
shift
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
{
  le16 0
  le16 1
  le16 $#
  offset=$((6 + 16 * $#))
  for png in "$@"; do
    # The width and height of a PNG, from its IHDR chunk; 256 is written as 0.
    w=$(od -An -tu1 -j16 -N4 "$png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    h=$(od -An -tu1 -j20 -N4 "$png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
    size=$(stat -c %s "$png")
    printf "\\x$(printf %02x $((w % 256)))\\x$(printf %02x $((h % 256)))\\x00\\x00"
    le16 1
    le16 32
    le32 "$size"
    le32 "$offset"
    offset=$((offset + size))
  done
  cat "$@"
} >"$out"
