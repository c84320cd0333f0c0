#!/usr/bin/env bash
# Builds the Debian package as scripts/package.sh does and checks it as a user or packager would:
# lintian finds no error and no warning, and the programs unpacked from it (dpkg -x, no
# installation) run and say their version without a display.
# Usage: check_package.sh [BUILD_FOLDER]   (default build-package/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bash "$root/scripts/install-packages.sh" lintian
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

deb=$(bash "$root/scripts/package.sh" "$@")
echo "package: $deb"

# Informational tags are shown too; they do not fail.
lintian --info --display-info --fail-on error,warning "$deb" || fail "lintian"

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg -x "$deb" "$unpacked"
version=$(dpkg-deb --field "$deb" Version)
[[ "$version" == *-* ]] || fail "version $version has no Debian revision"
upstream=${version%-*}
# Without a display, so that a program that opened a window could not start.
run() {
  local program=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$unpacked/usr/bin/$program" "$@"
}
said=$(run quillmark-cli --version) || fail "quillmark-cli --version failed"
[ "$said" = "quillmark-cli $upstream" ] || fail "quillmark-cli --version said '$said'"
said=$(run quillmark --version) || fail "quillmark --version failed"
[ "$said" = "quillmark $upstream" ] || fail "quillmark --version said '$said'"
for page in quillmark quillmark-cli; do
  [ -s "$unpacked/usr/share/man/man1/$page.1.gz" ] || fail "no manual page for $page"
done

[ "$failures" -eq 0 ] && echo "package checked: $(basename "$deb")"
exit $((failures > 0))
