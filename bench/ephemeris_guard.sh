#!/usr/bin/env bash
# Keeps the ephemeris as fast as it has become: counts the instructions of
# BM_TenBodiesFixed (the ten bodies for 500 fixed instants, bench/ephemeris.cpp)
# under callgrind, which gives the same count on a busy machine as on an idle
# one, and compares them with the figures recorded here.
#
#   bench/ephemeris_guard.sh [BUILD-DIR]      (needs valgrind; run by hand)
#
# Exits 1 when an instant costs more than 3 % over the recorded figure. When a
# change makes it cheaper, record the new figure below.
#
# The figures, instructions per instant (x86-64, GCC 12, RelWithDebInfo):
#   662 700  before the speed work; the Swiss Ephemeris in its analytic mode took
#            1 / 0.65 (quiet machine) or 1 / 0.55 (Debian's libswe here) times as long
#   399 600  shared leading factors, one fill of the mean longitudes and of the
#            precession angles per instant, the Moon's light time interpolated:
#            0.35 of the Swiss Ephemeris's time measured side by side (Debian's libswe)
set -euo pipefail
build=${1:-build}
earlier=662700
recorded=399600
iterations=500

bench="$build/bench/bench_ephemeris"
[ -x "$bench" ] || { echo "ephemeris_guard: build $bench first (cmake --build $build --target bench_ephemeris)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "ephemeris_guard: needs valgrind (apt-get install valgrind)" >&2; exit 2; }

log=$(mktemp)
trap 'rm -f "$log"' EXIT
valgrind --tool=callgrind --toggle-collect='*BM_TenBodiesFixed*' --callgrind-out-file=/dev/null \
  "$bench" --benchmark_filter='^BM_TenBodiesFixed' >/dev/null 2>"$log"
total=$(sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log")
[ -n "$total" ] || { cat "$log" >&2; exit 2; }
per=$((total / iterations))
awk -v per="$per" -v earlier="$earlier" -v recorded="$recorded" 'BEGIN {
  printf "instructions per instant: %d (recorded %d, before the speed work %d)\n", per, recorded, earlier
  printf "against the earlier figure: %.3f; at its ratio to the Swiss Ephemeris (0.65), about %.2f\n",
         per / earlier, 0.65 * per / earlier
  if (per > recorded * 1.03) { print "ephemeris_guard: slower than recorded" > "/dev/stderr"; exit 1 }
}'
