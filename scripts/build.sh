#!/usr/bin/env bash
# Installs what is missing and builds the Linux program and tools into build/.
# Usage: scripts/build.sh [base|all]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh "${1:-base}"
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
