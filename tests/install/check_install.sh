#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks that every file lands at its freedesktop
# place and passes the desktop's own validators (those that are installed).
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >/dev/null

share=$prefix/share
desktop=$share/applications/io.github.quillmark.Quillmark.desktop
metainfo=$share/metainfo/io.github.quillmark.Quillmark.metainfo.xml
expected=(
  bin/quillmark bin/quillmark-cli
  share/quillmark/help.htm
  share/applications/io.github.quillmark.Quillmark.desktop
  share/mime/packages/quillmark.xml
  share/metainfo/io.github.quillmark.Quillmark.metainfo.xml
  share/thumbnailers/quillmark.thumbnailer
  share/doc/quillmark/copyright
  share/doc/quillmark/changelog.Debian.gz
  share/man/man1/quillmark.1.gz
  share/man/man1/quillmark-cli.1.gz
  share/lintian/overrides/quillmark
  share/icons/hicolor/scalable/apps/quillmark.svg
)
for size in 16 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/quillmark.png")
done
for f in "${expected[@]}"; do
  [ -s "$prefix/$f" ] || fail "missing or empty: $f"
done
for exe in quillmark quillmark-cli; do
  [ -x "$prefix/bin/$exe" ] || fail "not executable: bin/$exe"
done

# Each PNG is as large as the folder it is in says: width and height from its IHDR chunk.
for size in 16 32 48 64 128 256; do
  png=$share/icons/hicolor/${size}x${size}/apps/quillmark.png
  [ -f "$png" ] || continue
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
                  awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "icon ${size}x${size} is ${w}x${h}"
done

# The desktop entry and the thumbnailer start the programs that were installed.
grep -qx 'Exec=quillmark %f' "$desktop" ||
  fail "desktop entry does not run 'quillmark %f'"
grep -qx 'Exec=quillmark-cli thumbnail %i %o --size %s' "$share/thumbnailers/quillmark.thumbnailer" ||
  fail "thumbnailer does not run 'quillmark-cli thumbnail'"
# The desktop entry is named after the component, and the component launches it by that name.
id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
[ "$(basename "$desktop")" = "$id.desktop" ] || fail "desktop entry is not named $id.desktop"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "metainfo does not launch $id.desktop"
# Both name the same types, and each is one the mime package defines.
types() { sed -n 's/^MimeType=//p' "$1" | tr ';' '\n' | sed '/^$/d' | sort; }
[ "$(types "$desktop")" = \
  "$(types "$share/thumbnailers/quillmark.thumbnailer")" ] ||
  fail "desktop entry and thumbnailer name different types"
for t in $(types "$desktop"); do
  grep -q "<mime-type type=\"$t\">" "$share/mime/packages/quillmark.xml" ||
    fail "type $t is not in the mime package"
done

# Each page reads without a complaint from man, as lintian reads them.
if command -v man >/dev/null; then
  for page in quillmark quillmark-cli; do
    f=$share/man/man1/$page.1.gz
    [ -f "$f" ] || continue
    complaints=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$f" 2>&1 >/dev/null)
    [ -z "$complaints" ] || fail "man $page: $complaints"
  done
else
  echo "man not installed: skipped"
fi

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
else
  echo "desktop-file-validate not installed: skipped"
fi
if command -v appstreamcli >/dev/null; then
  # Pedantic hints (P:) are shown; a warning fails as an error does.
  validated=0
  validation=$(appstreamcli validate --pedantic --no-net "$metainfo") || validated=$?
  echo "$validation"
  if [ "$validated" -ne 0 ] || grep -q '^[EW]:' <<<"$validation"; then
    fail "appstreamcli validate"
  fi
else
  echo "appstreamcli not installed: skipped"
fi
if command -v update-mime-database >/dev/null; then
  # Compiled as the desktop compiles it: each extension maps to its type, the TZX signature too.
  update-mime-database "$share/mime" || fail "update-mime-database"
  for pair in scr:image/x-zx-spectrum-screen gsc:image/x-zx-spectrum-gigascreen \
              lce:image/x-zx-spectrum-gigascreen icr:image/x-zx-spectrum-ifli \
              fcr:image/x-zx-spectrum-flashcolor tap:application/x-zx-spectrum-tap \
              tzx:application/x-zx-spectrum-tzx sna:application/x-zx-spectrum-sna \
              z80:application/x-zx-spectrum-z80 pzx:application/x-zx-spectrum-pzx \
              szx:application/x-zx-spectrum-szx sp:application/x-zx-spectrum-sp \
              snp:application/x-zx-spectrum-snp zxs:application/x-zx-spectrum-zxs \
              rzx:application/x-zx-spectrum-rzx trd:application/x-zx-spectrum-trd \
              scl:application/x-zx-spectrum-scl '$c:application/x-zx-spectrum-hobeta' \
              '$b:application/x-zx-spectrum-hobeta'; do
    grep -q ":${pair#*:}:\*\.${pair%%:*}$" "$share/mime/globs2" || fail "no glob *.${pair%%:*}"
  done
  grep -aq 'ZXTape!' "$share/mime/magic" || fail "no TZX signature in the compiled magic"
else
  echo "update-mime-database not installed: skipped"
fi

[ "$failures" -eq 0 ] && echo "install tree checked: ${#expected[@]} files"
exit $((failures > 0))
