#!/usr/bin/env bash
# Instruction counts of the programs as users run them, for two builds side by
# side (an older checkout's build and this one's): callgrind counts the same on
# a busy machine as on an idle one, where wall times swing.
#
#   bench/compare_builds.sh OLD-BUILD-DIR NEW-BUILD-DIR     (needs valgrind)
#
# Prints, per run, the instructions of each build and their ratio: sidero-cli
# positions starting on no input and on 2000 clock readings, a cast with its
# wheel saved as PNG, the calendar's month as PNG and sky pictures.
set -euo pipefail
old=$(realpath "${1:?usage: compare_builds.sh OLD-BUILD-DIR NEW-BUILD-DIR}")
new=$(realpath "${2:?usage: compare_builds.sh OLD-BUILD-DIR NEW-BUILD-DIR}")
command -v valgrind >/dev/null || { echo "compare_builds: needs valgrind" >&2; exit 2; }
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# 2000 clock readings of 1900-2100, the same every time.
awk 'BEGIN { srand(7); for (i = 0; i < 2000; ++i)
  printf "%d %d %d %d %d\n", 1900 + int(rand() * 201), 1 + int(rand() * 12), 1 + int(rand() * 28),
         int(rand() * 24), int(rand() * 60) }' >"$work/lines.txt"

count() {  # count BUILD-DIR INPUT COMMAND... -> instructions, all processes
  local build=$1 input=$2
  shift 2
  (cd "$work" && valgrind --tool=callgrind --trace-children=yes --callgrind-out-file="$work/cg.%p" \
    "$build/$1" "${@:2}" <"$input" >/dev/null 2>"$work/log") || true
  sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$work/log" | awk '{ s += $1 } END { print s + 0 }'
  rm -f "$work"/cg.*
}

row() {  # row NAME INPUT COMMAND...
  local name=$1 input=$2
  shift 2
  local a b
  a=$(count "$old" "$input" "$@")
  b=$(count "$new" "$input" "$@")
  awk -v n="$name" -v a="$a" -v b="$b" 'BEGIN { printf "%-34s %14d %14d  %.3f\n", n, a, b, (a ? b / a : 0) }'
}

printf "%-34s %14s %14s  %s\n" "instructions" "old" "new" "new/old"
row "positions, no input" /dev/null sidero-cli positions
row "positions, 2000 lines" "$work/lines.txt" sidero-cli positions
row "cast --picture png" /dev/null sidero-cli cast --date 1990-5-1 --time 23:15 --zone 8 --lon 116:23 \
  --lat 39:54 --picture "$work/wheel.png"
row "calendar month --picture png" /dev/null sidero-cli calendar month 2000 1 --picture "$work/month.png"
row "sky --render 1920x1080" /dev/null sidero-sky --render "$work/sky.png" --size 1920x1080 \
  --time "2025-01-01 20:00" --zone 8 --lon 116:24 --lat 39:54
