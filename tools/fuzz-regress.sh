#!/usr/bin/env bash
# Runs every fuzz target once over its seed files in fuzz/corpus/ (a quick
# regression check, no fuzzing). Builds the fuzz build folder with clang when
# clang is there; without clang it says so and succeeds.
#   tools/fuzz-regress.sh        build folder: $ZKX_FUZZ_BUILD_DIR or build-fuzz
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZKX_FUZZ_BUILD_DIR:-$top/build-fuzz}"

if ! command -v clang++ >/dev/null; then
  echo "fuzz-regress: no clang, the fuzz targets are not run"
  exit 0
fi
if [[ ! -f "$build/build.ninja" ]]; then
  CC=clang CXX=clang++ cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZKX_FUZZ=ON >/dev/null
fi
targets=()
for corpus in "$top"/fuzz/corpus/*/; do
  targets+=("fuzz_$(basename "$corpus")")
done
build_log="$(mktemp)"
if ! cmake --build "$build" --parallel "${ZKX_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]}" >"$build_log" 2>&1; then
  echo "fuzz-regress: building the fuzz targets failed:"
  grep -E 'error|FAILED' "$build_log" | head -n 30
  rm -f "$build_log"
  exit 1
fi
rm -f "$build_log"

export LSAN_OPTIONS="suppressions=$top/fuzz/lsan.supp"
export QT_QPA_PLATFORM=offscreen
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failed=0
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  # Artifacts go to the scratch folder; the corpus itself is only read.
  if ! (cd "$scratch" && "$build/bin/$target" -runs=0 "$top/fuzz/corpus/$name" >"$scratch/$name.log" 2>&1); then
    echo "fuzz-regress: $target failed on its corpus:"
    tail -n 30 "$scratch/$name.log"
    failed=1
  fi
done
((failed == 0)) && echo "fuzz-regress: ${#targets[@]} targets ran clean over their corpora"
exit "$failed"
