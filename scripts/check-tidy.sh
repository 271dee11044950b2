#!/usr/bin/env bash
# Runs clang-tidy with the tree's .clang-tidy over every C++ source of the
# release build (build/, from its compile database), both cores at once, and
# fails on any finding.
# Usage: scripts/check-tidy.sh [build directory, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
[ -f "$build/compile_commands.json" ] || cmake --preset release -B "$build" >/dev/null
# The sources of the tree, not those that the build generates or brings along.
sources="^$PWD/(calculation|platform|window|cli|tests|bench)/.*\\.cpp\$"
log=$build/clang-tidy.log
if ! run-clang-tidy -p "$build" -j "$(nproc)" -quiet "$sources" >"$log" 2>&1; then
  grep -E 'warning:|error:' "$log" | grep -v 'warnings generated' | sort -u >&2 || cat "$log" >&2
  echo "clang-tidy: findings above (the whole log: $log)" >&2
  exit 1
fi
echo "clang-tidy: $(grep -c '^clang-tidy' "$log" || true) files checked, no findings"
