#!/usr/bin/env bash
# The largest unpayable amount of random lists, Tauschmatik against the peer
# pipeline (4ti2's Gröbner basis of the 1 x n matrix of the values, then
# Frobby's frobgrob on it), whole processes against whole processes in one
# run: 4, 5, 6, 8, 10 and 12 values drawn from [M/2, M] (seeded, greatest
# common divisor 1) for M = 10^6, 10^8, 10^9 and 2^31 - 1. Each time is the
# best of up to three runs (one once a run takes over 5 s); the peer is
# stopped after PEER_LIMIT seconds (default 120). COUNTS picks some of the
# numbers of values (say "4 5 6 8", a minute's run), SIZES other values of M
# (say "4000000 16000000 30000000", where Round Robin's table still fits and
# the search chooses between the two methods). Prints a Markdown table,
# and fails if the two answers differ.
# Usage: scripts/bench-frobenius-peer.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
peer_limit="${PEER_LIMIT:-120}"
counts="${COUNTS:-4 5 6 8 10 12}"
sizes="${SIZES:-1000000 100000000 1000000000 2147483647}"

scripts/install-deps.sh peer
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j2 --target tauschmatik-cli >/dev/null
cli="$build/cli/tauschmatik-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# n values from [M/2, M], the smallest first, from the seed.
random_values() {
  python3 -c '
import math, random, sys
n, m, seed = map(int, sys.argv[1:])
r = random.Random(seed)
while True:
    v = sorted(set(r.randint(m // 2, m) for _ in range(n)))
    if len(v) == n and math.gcd(*v) == 1:
        print(*v)
        break' "$@"
}

peer() {
  printf '1 %d\n%s\n' "$#" "$*" >"$work/X.mat"
  timeout "$peer_limit" 4ti2-groebner -q "$work/X" >/dev/null 2>&1 || return 1
  { cat "$work/X.gro"; echo "$*"; } | frobby frobgrob 2>/dev/null
}

ours() {
  local text
  text=$("$cli" "$*" 0)
  text=${text##*$'\n'} # the last line
  echo "${text#Frobeniuszahl: }"
}

# Runs "$@" up to three times; prints "seconds answer" of the fastest run.
# The clock is the shell's own, so that no process of the measuring is timed
# with the one measured (a few milliseconds, as much as our whole run).
timed() {
  local best="" answer="" start end seconds
  for _ in 1 2 3; do
    start=$EPOCHREALTIME
    answer=$("$@") || answer="(stopped after ${peer_limit} s)"
    end=$EPOCHREALTIME
    seconds=$(echo "$end - $start" | bc)
    if [ -z "$best" ] || [ "$(echo "$seconds < $best" | bc)" = 1 ]; then best=$seconds; fi
    [ "$(echo "$seconds > 5" | bc)" = 1 ] && break
  done
  printf '%.3f %s\n' "$best" "$answer"
}

echo "| values | M | Tauschmatik | peer (4ti2 + frobby) | peer / Tauschmatik | answer |"
echo "|---:|---:|---:|---:|---:|---|"
status=0
for n in $counts; do
  for m in $sizes; do
    values=$(random_values "$n" "$m" "$n$m")
    read -r ours_time ours_answer < <(timed ours $values)
    read -r peer_time peer_answer < <(timed peer $values)
    ratio=$(echo "scale=1; $peer_time / $ours_time" | bc)
    shown="$ours_answer"
    if [ "$ours_answer" != "$peer_answer" ] && [[ "$peer_answer" != "(stopped"* ]] && [ "$ours_answer" != "zu aufwendig" ]; then
      shown="$ours_answer, peer: $peer_answer"
      status=1
    fi
    echo "| $n | $m | ${ours_time} s | ${peer_time} s$([[ "$peer_answer" == "(stopped"* ]] && echo " (stopped)") | $ratio | $shown |"
  done
done
exit $status
