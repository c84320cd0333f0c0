#!/usr/bin/env bash
# Builds everything and runs every test, then builds the Debian package and checks it
# (tests/package/check_package.sh).
# With --sanitize: builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-sanitize/ instead and runs them there; any report fails its test. They are built with
# clang: GCC 12's UndefinedBehaviorSanitizer reports a null `this` for a call through a member
# function pointer made in a lambda that a lambda returned, where there is none.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [ "${1:-}" = "--sanitize" ]; then
  bash "$root/scripts/setup.sh"
  bash "$root/scripts/install-packages.sh" clang llvm
  export QT_QPA_PLATFORM=offscreen
  sanitizers=address,undefined
  # Set before the build too: the build lists each program's tests by running it.
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" >/dev/null
  cmake --build "$root/build-sanitize" -j "$(nproc)" --target core_tests cli_tests app_tests picture_io_tests quillmark quillmark-cli \
    quillmark_gzipped
  cd "$root/build-sanitize"
  ctest --output-on-failure -j "$(nproc)"
  exit
fi

bash "$root/scripts/build.sh"
(
  export QT_QPA_PLATFORM=offscreen
  cd "$root/build"
  ctest --output-on-failure -j "$(nproc)"
)
# The Debian package, built apart with BUILD_TESTING=OFF; its objects come from ccache.
started=$SECONDS
bash "$root/tests/package/check_package.sh"
echo "package test: $((SECONDS - started)) s"
