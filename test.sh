#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/tools/setup.sh"
build="${ZKX_BUILD_DIR:-$top/build}"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
