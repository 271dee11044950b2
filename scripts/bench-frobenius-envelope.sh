#!/usr/bin/env bash
# What the search answers and how fast, as a user meets it: whole processes
# of the CLI on seeded lists of each shape the search must cope with, each
# timed as the median of three runs beside the CLI answering `1` and `1`
# (so that a run on a busy machine compares as a ratio):
#   cluster     4 to 8 values b + 1, b + g d2, ... (all but one share g)
#   multiples   4 to 8 values near a, 2a, 3a, ... (within 50), and 4 and 8
#               within 2 000
#   top         4 to 8 values within 40 below 2^31 - 1
#   close       13 to 16 values within 10^4 to 4 * 10^4, above 10^8
#   spread      10 to 100 values within 10^5, anywhere up to 2^31 - 1
#   crowded     8 to 40 values within 10^5 above 10^8, the spread less one
#               and less two among their differences (at the top), and 6 to
#               10 with 1 and 2 as well (at both ends)
#   grid        4 to 20 values from [M/2, M], M = 10^6 ... 2^31 - 1
# and then, as a table by number of values (9 to 100) and M (10^8, 2 * 10^8,
# 10^9, 2^31 - 1), how many of MANY (default 20) lists from [M/2, M] are
# answered, and the slowest answer and refusal.
# LISTS sets the lists per shape and size (default 3); PEER=1 also times
# 4ti2 and Frobby on the lists of up to 8 values, and in the second table on
# the first PEER_MANY (default 2) lists of 10 and 11 values (stopped after
# PEER_LIMIT seconds, default 20), and fails if an answer differs. MANY=0
# leaves the second table out. Prints Markdown.
# Usage: scripts/bench-frobenius-envelope.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
[ "${PEER:-0}" = 1 ] && scripts/install-deps.sh peer
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" -j2 --target tauschmatik-cli >/dev/null

LISTS="${LISTS:-3}" MANY="${MANY:-20}" PEER="${PEER:-0}" PEER_MANY="${PEER_MANY:-2}" PEER_LIMIT="${PEER_LIMIT:-20}" \
  python3 - "$build/cli/tauschmatik-cli" <<'EOF'
import math, os, random, statistics, subprocess, sys, tempfile, time

cli = sys.argv[1]
lists, peer_on, peer_limit = int(os.environ["LISTS"]), os.environ["PEER"] == "1", float(os.environ["PEER_LIMIT"])
many, peer_many = int(os.environ["MANY"]), int(os.environ["PEER_MANY"])
top = 2**31 - 1

def run(values, amount="0"):
    start = time.perf_counter()
    out = subprocess.run([cli, " ".join(map(str, values)), amount], capture_output=True, text=True).stdout
    return time.perf_counter() - start, out.strip().splitlines()[-1].removeprefix("Frobeniuszahl: ")

def timed(values, amount="0"):
    runs = [run(values, amount) for _ in range(3)]
    return statistics.median(t for t, _ in runs), runs[0][1]

def peer(values):
    with tempfile.TemporaryDirectory() as work:
        with open(f"{work}/X.mat", "w") as f:
            f.write(f"1 {len(values)}\n{' '.join(map(str, values))}\n")
        start = time.perf_counter()
        try:
            subprocess.run(["4ti2-groebner", "-q", f"{work}/X"], capture_output=True, timeout=peer_limit, check=True)
            basis = open(f"{work}/X.gro").read()
            out = subprocess.run(["frobby", "frobgrob"], input=basis + " ".join(map(str, values)) + "\n",
                                 capture_output=True, text=True, timeout=peer_limit).stdout.strip()
        except subprocess.SubprocessError:
            return None, None
        return time.perf_counter() - start, out

def coprime(values):
    return len(set(values)) == len(values) and math.gcd(*values) == 1

def draw(r, make):
    while True:
        values = sorted(make(r))
        if coprime(values) and 1 <= values[0] and values[-1] <= top:
            return values

def cluster(r, n):
    g = r.choice([2, 3, 4, 6])
    b = r.randint(10**6, top - 20 * g) // g * g
    return [b + 1] + [b + g * d for d in r.sample(range(1, 20), n - 1)]

def multiples(r, n, offset):
    a = r.randint(10**6, top // n)
    return [a] + [m * a + r.randint(-offset, offset) for m in range(2, n + 1)]

def near_top(r, n):
    return r.sample(range(top - 40, top + 1), n)

def close(r, n, spread):
    a = r.randint(10**8, top - spread)
    return [a, a + spread] + [a + d for d in r.sample(range(1, spread), n - 2)]

def crowded(r, n, spread, near):
    a = r.randint(10**8, top - spread)
    return [a, a + spread] + [a + d for d in near + r.sample(range(3, spread - 2), n - 2 - len(near))]

def grid(r, n, m):
    return r.sample(range(m // 2, m + 1), n)

shapes = [("cluster", n, lambda r, n=n: cluster(r, n)) for n in (4, 5, 6, 8)]
shapes += [("multiples", n, lambda r, n=n: multiples(r, n, 50)) for n in (4, 5, 6, 8)]
shapes += [("multiples 2000", n, lambda r, n=n: multiples(r, n, 2000)) for n in (4, 8)]
shapes += [("top", n, lambda r, n=n: near_top(r, n)) for n in (4, 5, 6, 8)]
shapes += [(f"close {s}", n, lambda r, n=n, s=s: close(r, n, s)) for s in (10**4, 4 * 10**4) for n in (13, 16)]
shapes += [("spread 10^5", n, lambda r, n=n: close(r, n, 10**5)) for n in (10, 20, 40, 100)]
shapes += [("crowded top", n, lambda r, n=n: crowded(r, n, 10**5, [10**5 - 1, 10**5 - 2])) for n in (8, 10, 13, 20, 40)]
shapes += [("crowded ends", n, lambda r, n=n: crowded(r, n, 10**5, [1, 2, 10**5 - 1, 10**5 - 2])) for n in (6, 8, 10)]
shapes += [(f"grid {m:.0e}", n, lambda r, n=n, m=m: grid(r, n, m))
           for m in (10**6, 10**7, 10**8, 10**9, top) for n in (4, 5, 6, 8, 10, 12, 16, 20)]

base = [timed([1], "1")[0]]
print("| shape | values | answered | refused | median s | slowest answer s | slowest refusal s"
      + (" | peer answered | peer median s | peer slowest s" if peer_on else "") + " |")
print("|---|---|---|---|---|---|---" + ("|---|---|---" if peer_on else "") + "|")
slowest = {"answer": (0, None), "refusal": (0, None)}
differ = 0
for name, n, make in shapes:
    r = random.Random(f"{name} {n}")
    times, answered, refused, peer_times = [], [], [], []
    for _ in range(lists):
        values = draw(r, make)
        seconds, answer = timed(values)
        times.append(seconds)
        kind = "refusal" if answer == "zu aufwendig" else "answer"
        (refused if kind == "refusal" else answered).append(seconds)
        slowest[kind] = max(slowest[kind], (seconds, values), key=lambda x: x[0])
        if peer_on and n <= 8:
            peer_seconds, peer_answer = peer(values)
            if peer_answer is not None:
                peer_times.append(peer_seconds)
                if kind == "answer" and peer_answer != answer:
                    differ += 1
                    print(f"differs: {values}: {answer} against {peer_answer}", file=sys.stderr)
    row = (f"| {name} | {n} | {len(answered)} | {len(refused)} | {statistics.median(times):.3f} | "
           f"{max(answered, default=0):.3f} | {max(refused, default=0):.3f}")
    if peer_on:
        row += (f" | {len(peer_times)} | {statistics.median(peer_times):.3f} | {max(peer_times):.3f}"
                if peer_times else " | 0 | | ")
    print(row + " |")

def cell(seconds):
    return f"{seconds:.3f}" if seconds else "–"

if many:
    tops = [("10^8", 10**8), ("2 · 10^8", 2 * 10**8), ("10^9", 10**9), ("2^31 − 1", top)]
    print(f"\n{many} lists a cell from [M/2, M]: answered, slowest answer s / slowest refusal s"
          + (f"; the peer on the first {peer_many} of 10 and 11 values" if peer_on else "") + "\n")
    print("| values | " + " | ".join(f"M = {name}" for name, _ in tops) + " |")
    print("|---|" + "---|" * len(tops))
    for n in (9, 10, 11, 12, 13, 14, 16, 20, 40, 100):
        row = f"| {n} |"
        for name, m in tops:
            r = random.Random(f"many {m} {n}")
            answered, refused, peer_row = [], [], []
            for i in range(many):
                values = draw(r, lambda r: grid(r, n, m))
                seconds, answer = timed(values)
                kind = "refusal" if answer == "zu aufwendig" else "answer"
                (refused if kind == "refusal" else answered).append(seconds)
                slowest[kind] = max(slowest[kind], (seconds, values), key=lambda x: x[0])
                if peer_on and n in (10, 11) and i < peer_many:
                    peer_seconds, peer_answer = peer(values)
                    peer_row.append(cell(peer_seconds) if peer_answer is not None else f"> {peer_limit:.0f}")
                    if peer_answer is not None and kind == "answer" and peer_answer != answer:
                        differ += 1
                        print(f"differs: {values}: {answer} against {peer_answer}", file=sys.stderr)
            row += f" {len(answered)}, {cell(max(answered, default=0))} / {cell(max(refused, default=0))}"
            row += f" (peer {', '.join(peer_row)} s)" if peer_row else ""
            row += " |"
        print(row, flush=True)

base.append(timed([1], "1")[0])
print(f"\nThe CLI answering `1` and `1`: {min(base) * 1000:.1f} ms (median of three, before and after).")
for kind, (seconds, values) in slowest.items():
    if values:
        print(f"Slowest {kind}: {seconds:.3f} s ({seconds / min(base):.0f} times that), {' '.join(map(str, values))}")
sys.exit(1 if differ else 0)
EOF
