#!/usr/bin/env bash
# The .qm is made by one command per build: of the Make targets that carry a rule for it, all but one wait
# for that one, so a parallel build never runs lrelease twice over the same file while rcc reads it.
#
#   translation_built_once.sh BUILD_DIR GENERATOR QM_NAME
#
# Exits 77 (skipped) for a generator other than Unix Makefiles: Ninja has one rule per output by design.
set -euo pipefail
build=$1
generator=$2
qm=$3
[ "$generator" = "Unix Makefiles" ] || { echo "SKIP: $generator keeps one rule per output"; exit 77; }

# The targets whose build.make has a rule that makes the .qm, as Makefile2 names them.
mapfile -t makers < <(grep -rl --include=build.make "^[^ 	]*/$qm:" "$build" |
  sed "s|^$build/||; s|/build.make\$||")
[ "${#makers[@]}" -gt 0 ] || { echo "FAIL: no target makes $qm"; exit 1; }

# Each target's direct dependencies, from Makefile2's "T/all: U/all" lines.
declare -A deps
while IFS= read -r line; do
  target=${line%%/all:*}
  dep=${line#*: }
  deps[$target]+=" ${dep%/all}"
done < <(grep -E '^[^ ]+\.dir/all: [^ ]+\.dir/all$' "$build/CMakeFiles/Makefile2")

# Whether $1 waits for $2, directly or through others.
waits_for() {
  local -A seen=()
  local queue=("$1") t d
  while [ "${#queue[@]}" -gt 0 ]; do
    t=${queue[0]}
    queue=("${queue[@]:1}")
    for d in ${deps[$t]:-}; do
      [ "$d" = "$2" ] && return 0
      [ -n "${seen[$d]:-}" ] || { seen[$d]=1; queue+=("$d"); }
    done
  done
  return 1
}

for first in "${makers[@]}"; do
  all=1
  for other in "${makers[@]}"; do
    [ "$other" = "$first" ] || waits_for "$other" "$first" || { all=0; break; }
  done
  if [ "$all" = 1 ]; then
    echo "$qm: made by ${first%.dir} (${#makers[@]} of the targets carry its rule; the others wait for it)"
    exit 0
  fi
done
echo "FAIL: $qm has a rule in ${#makers[@]} targets and none of them runs before all the others:"
printf '  %s\n' "${makers[@]}"
exit 1
