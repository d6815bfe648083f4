#!/usr/bin/env bash
# check-install.sh BUILD_DIR HAS_PROGRAM: installs BUILD_DIR under a temporary DESTDIR with
# prefix /usr and checks every installed file. HAS_PROGRAM is 1 once the build defines the
# sonvella executable.
set -euo pipefail

build=$1
has_program=$2
app_id=io.github.sonvella.sonvella
icon_sizes=(16 32 64 128)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

expected_files() {
  [[ $has_program == 1 ]] && echo usr/bin/sonvella
  echo usr/share/applications/sonvella.desktop
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  for size in "${icon_sizes[@]}"; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/sonvella.png"
  done
}

# Prints the bytes of a file from OFFSET as unsigned decimals.
bytes_at() {
  od -An -tu1 -j "$2" -N "$3" "$1" | xargs
}

# A PNG of SIZE x SIZE pixels with an alpha channel, read from its signature and IHDR chunk.
check_png() {
  local file=$1 size=$2
  [[ $(bytes_at "$file" 0 8) == "137 80 78 71 13 10 26 10" ]] || { fail "$file is no PNG"; return; }
  [[ $(bytes_at "$file" 12 4) == "73 72 68 82" ]] || { fail "$file has no IHDR first"; return; }
  local dims="0 0 $((size >> 8)) $((size & 255))"
  [[ $(bytes_at "$file" 16 4) == "$dims" && $(bytes_at "$file" 20 4) == "$dims" ]] ||
    fail "$file is not ${size}x${size}"
  [[ $(bytes_at "$file" 25 1) == 6 ]] || fail "$file has no alpha channel"
}

# The value of KEY in the desktop entry.
desktop_value() {
  sed -n "s/^$1=//p" "$root/usr/share/applications/sonvella.desktop"
}

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

diff <(expected_files | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "installed files differ from the list above (< expected, > installed)"

if [[ $has_program == 1 ]]; then
  [[ -x $root/usr/bin/sonvella ]] || fail "usr/bin/sonvella is not executable"
fi
desktop-file-validate "$root/usr/share/applications/sonvella.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null ||
  fail "appstreamcli rejects the metainfo"

[[ $(desktop_value Exec) == sonvella ]] || fail "the desktop entry does not start sonvella"
[[ $(desktop_value Icon) == sonvella ]] || fail "the desktop entry does not name the sonvella icon"
grep -q '<launchable type="desktop-id">sonvella.desktop</launchable>' \
  "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo does not launch sonvella.desktop"

for size in "${icon_sizes[@]}"; do
  png=$root/usr/share/icons/hicolor/${size}x${size}/apps/sonvella.png
  [[ -f $png ]] && check_png "$png" "$size"
done

((failures == 0))
