# Sourced by the benchmarks that time this tree beside another revision, each
# request a process of its own under GNU time.

command -v /usr/bin/time >/dev/null || { echo "needs GNU time (apt-get install time)" >&2; exit 1; }

# build_both BUILD REVISION: bench/calculation_run of this tree in BUILD and of
# REVISION (from git) in BUILD/baseline-REVISION, both Release; sets $new and
# $old to the two programs.
build_both() {
  local build=$1 revision=$2
  cmake --preset release -B "$build" >/dev/null
  cmake --build "$build" -j2 --target calculation_run >/dev/null
  local baseline="$build/baseline-$revision"
  rm -rf "$baseline/src"
  mkdir -p "$baseline/src"
  git archive "$revision" | tar -x -C "$baseline/src"
  cmake -S "$baseline/src" -B "$baseline/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$baseline/build" -j2 --target calculation_run >/dev/null
  new="$build/bench/calculation_run"
  old="$baseline/build/bench/calculation_run"
}

# time_run TIMES ANSWER COMMAND...: runs COMMAND once, its output into ANSWER,
# and appends "wall processor peak_kib" to TIMES (processor: user and system,
# all threads).
time_run() {
  local times=$1 answer=$2
  shift 2
  /usr/bin/time -f '%e %U %S %M' -o "$times.run" "$@" >"$answer"
  awk '{ print $1, $2 + $3, $4 }' "$times.run" >>"$times"
  rm -f "$times.run"
}

# median COLUMN TIMES: the median of one column of the runs in TIMES.
median() { cut -d' ' -f"$1" "$2" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
