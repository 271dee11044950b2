#!/usr/bin/env bash
# Which counts are answered and how fast, as a user meets them: n values drawn
# log-uniform from [10^a, 10^b] (seeded per cell), each request a process of
# its own (bench/calculation_run count), timed as the median of three runs,
# at the amounts 2147483647 and 10^8. Prints for each cell how many of LISTS
# requests (default 20) are answered and the slowest answer, then the slowest
# answer and refusal overall, beside the CLI answering `1` and `1` before and
# after (so that a run on a busy machine compares as a ratio). Prints Markdown.
# Usage: scripts/bench-count-map.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j2 --target calculation_run tauschmatik-cli >/dev/null

LISTS="${LISTS:-20}" python3 - "$build/bench/calculation_run" "$build/cli/tauschmatik-cli" <<'EOF'
import math, os, random, statistics, subprocess, sys, time

run_count, cli = sys.argv[1], sys.argv[2]
lists = int(os.environ["LISTS"])

def timed(command):
    runs = []
    for _ in range(3):
        start = time.perf_counter()
        out = subprocess.run(command, capture_output=True, text=True, check=True).stdout
        runs.append(time.perf_counter() - start)
    return statistics.median(runs), out.strip().splitlines()[-1]

def cli_one_one():
    return timed([cli, "1", "1"])[0]

# The cells where the count was refused most; 10^3–10^5 for 40 values only.
sizes = (6, 8, 10, 15, 20, 40)
ranges = ((3, 5), (4, 6), (5, 7), (6, 9))
cells = [(n, r) for n in sizes for r in ranges if r != (3, 5) or n == 40]
load = lambda: open("/proc/loadavg").read().split()[0]
print(f"load before: {load()}; CLI `1 1`: {1000 * cli_one_one():.1f} ms\n")
slowest = {"answer": (0, None), "refusal": (0, None)}
for amount in (2147483647, 10**8):
    print(f"At {amount}: answered of {lists}, slowest answer in seconds\n")
    print("| values | " + " | ".join(f"10^{a}–10^{b}" for a, b in ranges) + " |")
    print("|---|" + "---|" * len(ranges))
    rows = {}
    for n, (a, b) in cells:
        r = random.Random(f"{n} {a} {b} {amount}")
        answered = []
        for _ in range(lists):
            values = [round(10 ** r.uniform(a, b)) for _ in range(n)]
            seconds, answer = timed([run_count, "count", str(amount)] + [str(v) for v in values])
            kind = "refusal" if answer == "zu aufwendig" else "answer"
            if kind == "answer":
                answered.append(seconds)
            slowest[kind] = max(slowest[kind], (seconds, (amount, values)), key=lambda x: x[0])
        cell = f"{len(answered)} ({max(answered):.3f})" if answered else "0"
        rows.setdefault(n, {})[(a, b)] = cell
    for n, row in rows.items():
        print(f"| {n} | " + " | ".join(row.get(r, "–") for r in ranges) + " |")
    print()
for kind in ("answer", "refusal"):
    seconds, request = slowest[kind]
    if request:
        amount, values = request
        print(f"slowest {kind}: {seconds:.3f} s, {len(values)} values at {amount}: {' '.join(map(str, values))}")
print(f"\nload after: {load()}; CLI `1 1`: {1000 * cli_one_one():.1f} ms")
EOF
