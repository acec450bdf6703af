#!/usr/bin/env bash
# Holds the man page's source to the program: the same commands, each command's synopsis word for word as
# its --help gives it, and the same options, none missing and none the program does not take.
#   man_page_test.sh MIRELO_ANI PAGE.scd
set -euo pipefail
export LC_ALL=C  # the program speaks English there, as the page does
mirelo_ani=$1
page=$2
# shellcheck source=help_lib.sh
. "$(dirname "$0")/help_lib.sh"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# The page's text without scdoc's bold and underline marks and escapes.
plain() { sed 's/[*_]//g; s/\\//g' "$page"; }

program_commands=$(help_commands | sort)
[ -n "$program_commands" ] || { echo "FAIL: $mirelo_ani --help lists no commands"; exit 1; }
page_commands=$(awk '/^# COMMANDS/ { on = 1; next } /^# / { on = 0 } on && /^\*[a-z]+\* / { print $1 }' "$page" |
  tr -d '*' | sort)
[ "$page_commands" = "$program_commands" ] ||
  fail "commands: the page has $(echo $page_commands), the program $(echo $program_commands)"

for command in $program_commands; do
  usage=$(help_usage "$command")
  plain | grep -Fx "$usage" >/dev/null || fail "$command: the page's synopsis lacks the line: $usage"
  # The command's entry: its heading line up to the next command's or the next section.
  entry=$(awk -v c="$command" '$0 ~ "^\\*" c "\\* " { on = 1; print; next } on && /^(\*[a-z]|# )/ { on = 0 } on' \
    "$page")
  page_options=$(grep -oE '\*--?[a-z][a-z-]*\*' <<<"$entry" | tr -d '*' | sort -u || true)
  program_options=$(help_options "$command")
  [ "$page_options" = "$program_options" ] ||
    fail "$command: the page names the options $(echo $page_options), the program $(echo $program_options)"
done

[ "$failures" -eq 0 ] || exit 1
echo "man page: $(wc -w <<<"$program_commands") commands, their synopses and options as the program has them"
