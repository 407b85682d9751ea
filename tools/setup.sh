#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: installs the missing Debian packages,
# configures and builds the project. Quick when nothing changed.
#   tools/setup.sh              builds everything (tests and benchmarks too)
#   tools/setup.sh <target>...  builds only these targets and what they need
set -euo pipefail

top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZKX_BUILD_DIR:-$top/build}"

missing_packages() {
  local pkg
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      printf '%s\n' "$pkg"
    fi
  done < "$top/tools/packages.txt"
}

install_packages() {
  local missing
  missing="$(missing_packages)"
  [[ -z "$missing" ]] && return 0
  local sudo=()
  [[ "$(id -u)" -ne 0 ]] && sudo=(sudo)
  echo "Installing: $(echo $missing)"
  "${sudo[@]}" apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}

configure_and_build() {
  if [[ ! -f "$build/build.ninja" ]]; then
    # CI's build treats warnings as errors.
    local werror=OFF
    [[ "${CI:-}" == true ]] && werror=ON
    cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ZKX_BUILD_TYPE:-RelWithDebInfo}" \
      -DZKX_WERROR="$werror"
  fi
  local targets=()
  if (($#)); then
    targets=(--target "$@")
  fi
  cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
  # The program finds its help extension ZmkTools by its registration.
  "$build/bin/regsvr" "$build/bin/libZmkTools.so" >/dev/null
}

install_packages
configure_and_build "$@"
