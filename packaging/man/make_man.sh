#!/bin/sh
# Turns one scdoc page into the compressed roff page that is installed:
#   make_man.sh SCDOC PAGE.scd OUT.gz CHANGELOG
# The page's date is the latest changelog entry's, so the same sources give the same bytes.
set -eu
scdoc=$1 page=$2 out=$3 changelog=$4
date=$(sed -n 's/^ -- .*>  //p' "$changelog" | head -n 1)
SOURCE_DATE_EPOCH=$(date -d "$date" +%s)
export SOURCE_DATE_EPOCH
"$scdoc" <"$page" >"$out.tmp"
gzip -9n -c "$out.tmp" >"$out"
rm -f "$out.tmp"
