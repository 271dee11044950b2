#!/usr/bin/env bash
# Runs the benchmarks of the count and the search, measures the peak memory of
# single runs, and draws docs/performance.png with the tables for
# docs/performance.md on stdout. Installs what only the benchmarks need:
# frobby (the external solver they compare with), GNU time and matplotlib.
# Usage: scripts/bench.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

scripts/install-deps.sh peer

cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j2 --target calculation_bench calculation_run
out="$build/bench"

"$out/calculation_bench" --benchmark_out="$out/calculation_bench.json" --benchmark_out_format=json

us="1 5 10 25 50"
euro="1 2 5 10 20 50 100 200"
values_from() { seq -s ' ' "$1" $(($1 + $2 - 1)); }

# One process per run: method, list name, amount or smallest value, values.
# Records peak memory, wall time and processor time.
peak() {
  local method=$1 list=$2 amount=$3
  shift 3
  /usr/bin/time -f '%M %e %U' -o "$out/time.txt" "$@" >/dev/null
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$method" "$list" "$amount" $(cat "$out/time.txt")
}
{
  printf 'method\tlist\tamount\tpeak_kib\tseconds\tcpu_seconds\n'
  for list in us euro; do
    coins=${!list}
    for amount in 1000 10000 100000 1000000 10000000 100000000 1000000000 2147483647; do
      for method in count count_by_halving; do
        peak "$method" "$list" "$amount" "$out/calculation_run" "$method" "$amount" $coins
      done
      [ "$amount" -le 10000000 ] && peak count_by_table "$list" "$amount" "$out/calculation_run" count_by_table "$amount" $coins
    done
  done
  peak count_plain us 1000 "$out/calculation_run" count_plain 1000 $us
  peak count_plain euro 400 "$out/calculation_run" count_plain 400 $euro
  for m in 1000 3000 10000 100000 1000000 10000000; do
    for count in 5 100; do
      peak search "$count" "$m" "$out/calculation_run" search 0 $(values_from "$m" "$count")
    done
  done
  for m in 1000 3000; do
    for count in 5 100; do
      values_from "$m" "$count" > "$out/frobby_input.txt"
      /usr/bin/time -f '%M %e %U' -o "$out/time.txt" frobby frobdyn < "$out/frobby_input.txt" >/dev/null
      printf 'frobby\t%s\t%s\t%s\t%s\t%s\n' "$count" "$m" $(cat "$out/time.txt")
    done
  done
  # The costliest inputs the work bounds must admit.
  peak envelope '1 to 100' 2147483647 "$out/calculation_run" count 2147483647 $(values_from 1 100)
  peak envelope '50 to 149' 2147483647 "$out/calculation_run" count 2147483647 $(values_from 50 100)
  peak envelope '10333 to 10432' 1000000 "$out/calculation_run" count 1000000 $(values_from 10333 100)
  peak envelope '1484, 1660, ..., 18908' 1000000 "$out/calculation_run" count 1000000 $(seq -s ' ' 1484 176 18908)
  peak envelope '98 times 4823, 4824, 4825' 1000000 "$out/calculation_run" count 1000000 $(printf '4823 %.0s' $(seq 98)) 4824 4825
  peak envelope '1, 2, 98 times 101' 2147483647 "$out/calculation_run" count 2147483647 1 2 $(printf '101 %.0s' $(seq 98))
  peak envelope '50 times 99, 50 times 101' 2147483647 "$out/calculation_run" count 2147483647 $(printf '99 %.0s' $(seq 50)) $(printf '101 %.0s' $(seq 50))
  peak envelope 'search: 10000000 to 10000099' 0 "$out/calculation_run" search 0 $(values_from 10000000 100)
  peak envelope 'search: 10000000 + 7919 i' 0 "$out/calculation_run" search 0 $(seq -s ' ' 10000000 7919 10783981)
  peak envelope 'search: 10000000, 15000001 + 2 i' 0 "$out/calculation_run" search 0 10000000 $(seq -s ' ' 15000001 2 15000197)
  peak envelope 'search: 10000000, 19999999 - i' 0 "$out/calculation_run" search 0 10000000 $(seq -s ' ' 19999901 19999999)
  peak envelope 'search: 10000000 + i, 19999985 + i, 10000016 + 144925 i' 0 "$out/calculation_run" search 0 \
    $(seq -s ' ' 10000000 10000015) $(seq -s ' ' 19999985 19999999) $(seq -s ' ' 10000016 144925 19854916)
} > "$out/peak_memory.tsv"

/usr/bin/python3 scripts/plot_performance.py "$out/calculation_bench.json" "$out/peak_memory.tsv" docs/performance.png

# The slowest counts the bound admits beside the revision before counting modulo primes.
scripts/bench-count.sh
