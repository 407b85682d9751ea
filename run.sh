#!/usr/bin/env bash
# Installs what is missing, builds and starts the cover designer.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$top/tools/setup.sh"
build="${ZKX_BUILD_DIR:-$top/build}"
exec "$build/bin/ZKX3_Main" "$@"
