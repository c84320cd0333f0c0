#!/usr/bin/env bash
# Builds the Debian package as Debian's tools would: only the programs (BUILD_TESTING=OFF, no
# GoogleTest or Google Benchmark needed), with Debian's hardening flags, installed under /usr.
# Prints the path of the .deb made.
# Usage: scripts/package.sh [BUILD_FOLDER]   (default build-package/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}
# shellcheck source=scripts/debian-flags.sh
source "$root/scripts/debian-flags.sh"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr "${debian_cmake_flags[@]}" "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" >&2
rm -f "$build"/quillmark_*.deb
(cd "$build" && cpack -G DEB >&2)
ls "$build"/quillmark_*.deb
