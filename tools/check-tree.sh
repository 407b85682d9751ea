#!/usr/bin/env bash
# Checks the habits that keep the tree easy to change: every header compiles
# on its own, and every source follows .clang-format. Run by test.sh after the
# build; `tools/check-tree.sh --fix` formats what does not follow the style.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZKX_BUILD_DIR:-$top/build}"

mapfile -t sources < <(git -C "$top" ls-files -co --exclude-standard '*.cpp' '*.h')

if [[ "${1:-}" == --fix ]]; then
    (cd "$top" && clang-format -i "${sources[@]}")
    exit 0
fi

status=0
unformatted=()
for source in "${sources[@]}"; do
    [[ -f "$top/$source" ]] || continue
    if ! clang-format --dry-run --Werror "$top/$source" >/dev/null 2>&1; then
        unformatted+=("$source")
    fi
done
if ((${#unformatted[@]})); then
    printf 'not in the house format (tools/check-tree.sh --fix):\n' >&2
    printf '  %s\n' "${unformatted[@]}" >&2
    status=1
fi
python3 "$top/tools/check_headers.py" "$top" "$build" || status=1
exit "$status"
