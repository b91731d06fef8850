#!/usr/bin/env bash
# Writes what the programs print and save for a fixed set of births into a
# folder, so that a refactoring can be shown to change no output:
#   scripts/golden_outputs.sh build /tmp/before   # on the old tree
#   scripts/golden_outputs.sh build /tmp/after    # on the new tree
#   diff -r /tmp/before /tmp/after
set -euo pipefail
build=${1:?usage: golden_outputs.sh BUILD-DIR OUT-DIR}
out=${2:?usage: golden_outputs.sh BUILD-DIR OUT-DIR}
cli="$build/sidero-cli"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
mkdir -p "$out"
births=(
  "--name 张三 --date 1985-6-15 --time 8:30 --zone 8 --lon 116:24 --lat 39:54 --blood A"
  "--name 李四 --female --date 1962-2-5 --time 8:00 --zone 8 --lon 116:24 --lat 39:54"
  "--date 1990-1-1 --time 10:00 --lon 121:28 --lat 31:14 --houses exact"
  "--date 1997-3-9 --time 9:15 --zone 8 --lon 126:38 --lat 45:45 --system koch"
  "--date 2020-1-12 --time 23:40 --lon 104:04 --lat 30:39 --female --houses exact --system whole"
  "--lunar --date 1988-6-8 --time 14:30 --lon 121:28 --lat 31:14"
  "--date 1975-11-30 --time 3:05 --zone 6 --lon 87:36 --lat 43:48 --transit \"2026-12-18 9:00\""
  "--date 1950-3-3 --time 0:10 --zone 13 --lon -74:00 --lat 40:43 --houses exact --system regiomontanus"
  "--date 2001-9-9 --time 18:45 --zone 0 --lon -0:07 --lat 51:30 --system campanus"
  "--date 1969-7-20 --time 4:17 --lon 18:04 --lat 69:39 --houses exact"
)
i=0
for b in "${births[@]}"; do
  i=$((i + 1))
  eval "set -- $b"
  "$cli" cast "$@" --report "$out/report$i.txt" --picture "$out/wheel$i.svg" >"$out/cast$i.out" 2>&1 || echo "exit $?" >>"$out/cast$i.out"
  "$cli" cast "$@" --report "$out/report$i.rtf" --picture "$out/wheel$i.png" >/dev/null 2>&1 || true
done
"$cli" cast --date 1985-6-15 --picture "$out/wheel-x2.png" --scale 2 >/dev/null 2>&1 || true
"$cli" cast --date 1985-6-15 --picture "$out/wheel.bmp" >/dev/null 2>&1 || true
printf '2000 1 1 20 0\n1900 1 31 0 0\n2050 12 31 23 59\n1986 5 4 2 30\n' | "$cli" positions >"$out/positions.out" 2>&1 || true
printf '1984 2 2\n1900 1 31\n2050 12 31\n' | "$cli" calendar lunar >"$out/lunar.out" 2>&1 || true
"$cli" calendar terms 1984 >"$out/terms.out" 2>&1 || true
"$cli" calendar pillars 1984 2 4 23 30 >"$out/pillars.out" 2>&1 || true
"$cli" calendar month 2000 1 --picture "$out/month.png" >"$out/month.out" 2>&1 || true
for bad in "--date 1899-12-31" "--date 2000-2-30" "--date 2000-1-1 --time 24:00" "--date 2000-1-1 --zone 24" \
           "--date 2000-1-1 --lon 181:00" "--date 2000-1-1 --name 一二三四五"; do
  eval "set -- $bad"
  { "$cli" cast "$@" || echo "exit $?"; } >>"$out/refusals.out" 2>&1
done
if [ -x "$build/sidero-sky" ]; then
  "$build/sidero-sky" --list --time "2025-01-01 20:00" --zone 8 --lon 116:24 --lat 39:54 >"$out/sky-list.out" 2>&1 || true
  QT_QPA_PLATFORM=offscreen "$build/sidero-sky" --render "$out/sky.png" --size 640x480 --time "2025-01-01 20:00" \
    --zone 8 --lon 116:24 --lat 39:54 >/dev/null 2>&1 || true
fi
ls "$out" | wc -l | sed 's/$/ files written/'
