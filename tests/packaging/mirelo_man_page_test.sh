#!/usr/bin/env bash
# Holds mirelo(1) to the window program: the options its OPTIONS section names are those `mirelo --help`
# lists, none missing and none the program does not take.
#   mirelo_man_page_test.sh MIRELO PAGE.scd
set -euo pipefail
mirelo=$1
page=$2
program=$("$mirelo" --lang en --help | awk '/^Options:/ { on = 1; next } NF == 0 { on = 0 } on' |
  grep -oE '^  (-[a-z], )?--?[a-z][a-z-]*' | tr ', ' '\n\n' | grep . | sort -u)
[ -n "$program" ] || { echo "FAIL: $mirelo --help lists no options"; exit 1; }
documented=$(awk '/^# OPTIONS/ { on = 1; next } /^# / { on = 0 } on' "$page" | grep -oE '^\*--?[a-z][a-z-]*\*|, \*--?[a-z][a-z-]*\*' |
  tr -d '*, ' | sort -u)
if [ "$documented" != "$program" ]; then
  echo "FAIL: the page names the options $(echo $documented), the program $(echo $program)"
  exit 1
fi
echo "mirelo(1): the options $(echo $program), as the program has them"
