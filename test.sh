#!/usr/bin/env bash
# Installs what is missing, builds and runs the whole test suite.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/tools/setup.sh"
build="${ZKX_BUILD_DIR:-$top/build}"
# The printer tests print through a CUPS test queue when the machine has none.
"$top/tools/cups-test-queue.sh" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
# Every fuzz target once over its seed files (built with clang when present).
"$top/tools/fuzz-regress.sh"
# The habits of the tree: its format, and every header compiling on its own.
"$top/tools/check-tree.sh"
