#!/usr/bin/env bash
# Installs what is missing, then configures and builds everything into build/, with the flags the
# Debian package is built with (scripts/debian-flags.sh) and through ccache.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
# shellcheck source=scripts/debian-flags.sh
source "$root/scripts/debian-flags.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${debian_cmake_flags[@]}" >/dev/null
cmake --build "$root/build" -j "$(nproc)"
