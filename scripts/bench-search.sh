#!/usr/bin/env bash
# Times the slowest searches the work bound admits, this tree's Round Robin
# beside that of another revision (default 66ad541, the last before values
# with short steps went through the table together), each a process
# of its own under GNU time, the two taking turns so that both see the same
# load on a shared machine. Prints a table for docs/performance.md: medians of
# wall time, processor time (all threads) and peak memory, and the ratios,
# with the load average before and after.
# With CACHEGRIND=1 also a table of the memory traffic that doesn't depend on
# the machine's load: instructions and last-level cache misses under
# cachegrind (1 MiB last-level cache), on the lists scaled down to a smallest
# value of 1 000 000 so that valgrind takes minutes rather than hours.
# Usage: [CACHEGRIND=1] scripts/bench-search.sh [revision, default 66ad541] [runs, default 3] [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
revision="${1:-66ad541}"
runs="${2:-3}"
build="${3:-build}"
source scripts/bench-revisions.sh
build_both "$build" "$revision"

lists=(
  "10000000 to 10000099|$(seq -s ' ' 10000000 10000099)"
  "10000001 to 10000100|$(seq -s ' ' 10000001 10000100)"
  "10000000 + 7919 i|$(seq -s ' ' 10000000 7919 10783981)"
  "10000000, 15000001 + 2 i|10000000 $(seq -s ' ' 15000001 2 15000197)"
  "10000000, 19999999 - i|10000000 $(seq -s ' ' 19999901 19999999)"
  "10000000 + i, 19999985 + i, 10000016 + 144925 i|$(seq -s ' ' 10000000 10000015) $(seq -s ' ' 19999985 19999999) $(seq -s ' ' 10000016 144925 19854916)"
)

echo "$(nproc) processors, load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "| list | $revision: wall | processor | peak | now: wall | processor | peak | one thread: wall | processor | wall ratio now / $revision |"
echo "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
for entry in "${lists[@]}"; do
  name="${entry%%|*}"
  values="${entry#*|}"
  : >"$build/old.txt"; : >"$build/new.txt"; : >"$build/one.txt"
  for ((run = 0; run < runs; ++run)); do
    time_run "$build/old.txt" "$build/old.answer" "$old" search 0 $values
    time_run "$build/new.txt" "$build/new.answer" "$new" search 0 $values
    cmp -s "$build/old.answer" "$build/new.answer" || { echo "answers differ for $name" >&2; exit 1; }
    time_run "$build/one.txt" "$build/one.answer" "$new" round_robin 1 $values
  done
  column() { median "$2" "$build/$1.txt"; }
  old_wall=$(column old 1); new_wall=$(column new 1)
  printf '| %s | %s s | %s s | %.1f MiB | %s s | %s s | %.1f MiB | %s s | %s s | %.2f |\n' "$name" \
    "$old_wall" "$(column old 2)" "$(echo "$(column old 3) / 1024" | bc -l)" \
    "$new_wall" "$(column new 2)" "$(echo "$(column new 3) / 1024" | bc -l)" \
    "$(column one 1)" "$(column one 2)" "$(echo "$new_wall / $old_wall" | bc -l)"
done

echo
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"

[ "${CACHEGRIND:-0}" = 1 ] || exit 0
command -v valgrind >/dev/null || { echo "CACHEGRIND=1 needs valgrind" >&2; exit 1; }
scaled=(
  "1000000 to 1000099|$(seq -s ' ' 1000000 1000099)"
  "1000000 + 7919 i|$(seq -s ' ' 1000000 7919 1783981)"
  "1000000, 1999999 - i|1000000 $(seq -s ' ' 1999901 1999999)"
  "1000000 + i, 1999985 + i, 1000016 + 14492 i|$(seq -s ' ' 1000000 1000015) $(seq -s ' ' 1999985 1999999) $(seq -s ' ' 1000016 14492 1985964)"
)
# Instructions and last-level misses (reads and writes) of one run, one thread.
traffic() {
  valgrind --tool=cachegrind --cache-sim=yes --LL=1048576,16,64 --cachegrind-out-file=/dev/null "$@" \
    2>"$build/cachegrind.txt" >/dev/null
  echo "$(awk '/I *refs/ { gsub(",", "", $4); print $4 }' "$build/cachegrind.txt")" \
    "$(awk '/LL misses/ { gsub(",", "", $4); print $4 }' "$build/cachegrind.txt")"
}
echo
echo "| list | $revision: instructions | last-level misses | now: instructions | last-level misses | misses now / $revision |"
echo "|---|---:|---:|---:|---:|---:|"
for entry in "${scaled[@]}"; do
  name="${entry%%|*}"
  values="${entry#*|}"
  read -r old_instructions old_misses < <(traffic "$old" search 0 $values)
  read -r new_instructions new_misses < <(traffic "$new" round_robin 1 $values)
  printf '| %s | %s | %s | %s | %s | %.2f |\n' "$name" "$old_instructions" "$old_misses" \
    "$new_instructions" "$new_misses" "$(echo "$new_misses / $old_misses" | bc -l)"
done
