#!/usr/bin/env bash
# Installs what is missing, builds and starts the cover designer.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# Only the program, its help extension and the registration tool.
"$top/tools/setup.sh" ZKX3_Main ZmkTools regsvr
build="${ZKX_BUILD_DIR:-$top/build}"
exec "$build/bin/ZKX3_Main" "$@"
