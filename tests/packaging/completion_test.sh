#!/usr/bin/env bash
# The bash completion of mirelo-ani, run as bash runs it on TAB: a table of command lines and what each
# offers (commands, options, option values, the kinds of file), and the commands and options it offers
# held to the program's own --help.
#   completion_test.sh MIRELO_ANI COMPLETION_FILE
# Exits 77 (skipped) where bash-completion is not installed.
set -uo pipefail
export LC_ALL=C
mirelo_ani=$(realpath "$1")
completion=$(realpath "$2")
bash_completion=/usr/share/bash-completion/bash_completion
[ -r "$bash_completion" ] || { echo "SKIP: bash-completion is not installed (script/setup test installs it)"; exit 77; }
# shellcheck source=help_lib.sh
. "$(dirname "$0")/help_lib.sh"
# shellcheck disable=SC1090
. "$bash_completion"
# shellcheck disable=SC1090
. "$completion"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
touch a.ani b.json c.gif d.png e.bmp f.txt G.ANI h.webp i.apng
mkdir sub

# What TAB offers at the end of LINE, sorted on one line. Words split as bash splits them for completion:
# at blanks, and '=' a word of its own.
offered() {
  local line=$1
  COMP_LINE=$line
  COMP_POINT=${#line}
  read -r -a COMP_WORDS <<<"${line//=/ = }"
  [[ $line == *[\ =] ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _mirelo_ani mirelo-ani "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//'
}

failures=0
check() {
  local got
  got=$(offered "$1")
  if [ "$got" != "$2" ]; then
    echo "FAIL: '$1' offers '$got', not '$2'"
    failures=$((failures + 1))
  fi
}

# line                                     offered
check 'mirelo-ani re'                      'render'
check 'mirelo-ani --'                      '--help --lang --version'
check 'mirelo-ani --lang '                 'en zh'
check 'mirelo-ani --lang zh re'            'render'
check 'mirelo-ani info a.ani --lang '      'en zh'
check 'mirelo-ani help '                   'build convert extract info render'
check 'mirelo-ani build '                  'b.json sub'
check 'mirelo-ani build b.json -o '        'G.ANI a.ani sub'
check 'mirelo-ani info '                   'G.ANI a.ani sub'
check 'mirelo-ani info a.ani --orientation ' 'horizontal vertical'
check 'mirelo-ani info a.ani --orientation=v' 'vertical'
check 'mirelo-ani extract a.ani -o '       'sub'
check 'mirelo-ani extract a.ani --or'      '--orientation'
check 'mirelo-ani render '                 'G.ANI a.ani b.json sub'
check 'mirelo-ani render a.ani -o '        'c.gif h.webp i.apng sub'
check 'mirelo-ani render a.ani --lcd '     '130x64 159x96'
check 'mirelo-ani render a.ani --lcd='     '130x64 159x96'
check 'mirelo-ani render a.ani --scale '   ''
check 'mirelo-ani convert '                'c.gif d.png e.bmp h.webp sub'
check 'mirelo-ani convert d.png -o '       'e.bmp sub'
check 'mirelo-ani convert d.png --dither b' 'bayer16 bayer2 bayer4 bayer8 blue-noise burkes'
check 'mirelo-ani convert d.png --tone '   'linear perceptual'
check 'mirelo-ani convert d.png --threshold ' ''

# The options before a command as the overview's help names them.
check 'mirelo-ani -' "$(help_options_overall | sort | tr '\n' ' ' | sed 's/ $//')"
# Every command the program has, and help; each command's options as its --help names them, and --help.
check 'mirelo-ani ' "$(printf '%s\n' $(help_commands) help | sort | tr '\n' ' ' | sed 's/ $//')"
for command in $(help_commands); do
  check "mirelo-ani $command -" "$(printf '%s\n' $(help_options "$command") --help | sort | tr '\n' ' ' | sed 's/ $//')"
done

[ "$failures" -eq 0 ] || exit 1
echo "completion: every case offers what it should"
