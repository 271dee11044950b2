#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz (clang, AddressSanitizer and
# UBSan) into build-fuzz/ and runs each of them in turn.
# Usage: scripts/fuzz.sh [seconds]   fuzz each target that long (default 60); new inputs
#                                    gather in build-fuzz/corpus/<target>/
#        scripts/fuzz.sh --runs N    run each target over its committed seeds and on to N
#                                    inputs in all, from a fixed random seed (the test command's mode)
# Findings land in build-fuzz/findings/; the log of each run in build-fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(str_to_int change_request search_methods)
if [ "${1:-}" = --runs ]; then
  mode=(-runs="${2:?--runs needs a number}" -seed=1)
else
  mode=(-max_total_time="${1:-60}")
fi

cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j2 --target "${targets[@]/#/fuzz_}" >/dev/null

mkdir -p build-fuzz/findings build-fuzz/logs
for target in "${targets[@]}"; do
  # New inputs go to the first directory; the committed seeds stay as they are.
  corpus=build-fuzz/corpus/$target
  [ "${1:-}" = --runs ] && corpus=build-fuzz/corpus-runs/$target && rm -rf "$corpus"
  mkdir -p "$corpus"
  log=build-fuzz/logs/$target.log
  # An input that runs longer than the timeout counts as a hang.
  if ! build-fuzz/tests/fuzz/fuzz_"$target" "${mode[@]}" -timeout=60 -print_final_stats=1 \
       -dict=tests/fuzz/integers.dict -artifact_prefix=build-fuzz/findings/"$target"- \
       "$corpus" tests/fuzz/corpus/"$target" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "fuzz_$target: finding kept in build-fuzz/findings/ (log: $log)" >&2
    exit 1
  fi
  echo "fuzz_$target: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log")," \
       "corpus $(ls "$corpus" | wc -l) inputs"
done
