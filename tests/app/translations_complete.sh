#!/usr/bin/env bash
# A translation covers every text the sources mark, and nothing they no longer have: lupdate brings a copy
# of the .ts in step, and the copy must have no unfinished message and lose none.
#   translations_complete.sh LUPDATE TS SOURCE_LIST SOURCE_LANGUAGE
set -euo pipefail
lupdate=$1
ts=$2
sources=$3
source_language=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$ts" "$work/copy.ts"
"$lupdate" -silent -locations none -no-obsolete -source-language "$source_language" "@$sources" -ts "$work/copy.ts"
unfinished=$(grep -c 'type="unfinished"' "$work/copy.ts" || true)
before=$(grep -c '<message' "$ts" || true)
after=$(grep -c '<message' "$work/copy.ts" || true)
if [ "$unfinished" -ne 0 ]; then
  echo "FAIL: $unfinished texts have no translation yet (script/translations adds them to $ts):"
  grep -B1 'type="unfinished"' "$work/copy.ts" | grep '<source>' | sed 's/^ */  /'
  exit 1
fi
if [ "$after" -ne "$before" ]; then
  echo "FAIL: $ts holds $((before - after)) texts the sources no longer have (script/translations drops them)"
  exit 1
fi
echo "PASS: $after texts, all translated"
