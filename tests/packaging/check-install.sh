#!/usr/bin/env bash
# check-install.sh BUILD_DIR HAS_PROGRAM AS_SHIPPED: installs BUILD_DIR stripped under a
# temporary DESTDIR with prefix /usr and checks every installed file. HAS_PROGRAM is 1 once the
# build defines the sonvella executable; AS_SHIPPED is 1 when the build has the package's
# hardening flags.
set -euo pipefail

build=$1
has_program=$2
as_shipped=$3
app_id=io.github.sonvella.sonvella
icon_sizes=(16 32 48 64 128 256)

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
source "$(dirname "$0")/../support/checks.sh"

expected_files() {
  [[ $has_program == 1 ]] && echo usr/bin/sonvella
  echo usr/share/applications/sonvella.desktop
  echo "usr/share/metainfo/$app_id.metainfo.xml"
  echo usr/share/man/man1/sonvella.1.gz
  echo usr/share/doc/sonvella/copyright
  echo usr/share/doc/sonvella/changelog.gz
  echo usr/share/doc/sonvella/README.md
  for page in files.md performance.md design.md install.md window.png; do
    echo "usr/share/doc/sonvella/docs/$page"
  done
  for size in "${icon_sizes[@]}"; do
    echo "usr/share/icons/hicolor/${size}x${size}/apps/sonvella.png"
  done
  echo usr/share/icons/hicolor/scalable/apps/sonvella.svg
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

# The program's ELF headers, sections, dynamic section and dynamic symbols.
elf_facts() {
  readelf --wide --file-header --sections --program-headers --dynamic --dyn-syms "$1"
}

# Stripped, and hardened as Debian hardens: RELRO, bound at start, PIE, fortified calls, a
# stack protector.
check_program() {
  local facts
  facts=$(elf_facts "$root/usr/bin/sonvella")
  grep -qE '\.symtab|\.debug_|\.comment' <<<"$facts" && fail "usr/bin/sonvella is not stripped"
  [[ $as_shipped == 1 ]] || return 0
  grep -q GNU_RELRO <<<"$facts" || fail "usr/bin/sonvella has no RELRO segment"
  grep -qE '\(FLAGS\).*BIND_NOW' <<<"$facts" || fail "usr/bin/sonvella is not bound at start"
  grep -qE 'Type: +DYN' <<<"$facts" || fail "usr/bin/sonvella is not position-independent"
  grep -qE '\(FLAGS_1\).*PIE' <<<"$facts" || fail "usr/bin/sonvella is not marked as a PIE"
  grep -qE ' __[a-z0-9]+_chk@' <<<"$facts" || fail "usr/bin/sonvella calls no fortified function"
  grep -q ' __stack_chk_fail' <<<"$facts" || fail "usr/bin/sonvella has no stack protector"
}

# The manual page renders, as man shows it, without a warning.
check_manual_page() {
  local warnings
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l \
    "$root/usr/share/man/man1/sonvella.1.gz" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "the manual page renders with warnings: $warnings"
}

# A file Debian wants gzip-compressed at best compression, without a name or time stamp.
check_gzip() {
  gzip -t "$1" 2>/dev/null || { fail "$1 is no gzip file"; return; }
  [[ $(bytes_at "$1" 3 5) == "0 0 0 0 0" && $(bytes_at "$1" 8 1) == 2 ]] ||
    fail "$1 is not compressed with gzip -9n"
}

DESTDIR=$root cmake --install "$build" --prefix /usr --strip >/dev/null

diff <(expected_files | sort) <(cd "$root" && find . -type f -printf '%P\n' | sort) ||
  fail "installed files differ from the list above (< expected, > installed)"

for gz in usr/share/man/man1/sonvella.1.gz usr/share/doc/sonvella/changelog.gz; do
  [[ -f $root/$gz ]] && check_gzip "$root/$gz"
done
[[ -f $root/usr/share/man/man1/sonvella.1.gz ]] && check_manual_page
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' \
  "$root/usr/share/doc/sonvella/copyright" || fail "the copyright file is not machine-readable"
# The manual page names the README, and the README's links and picture are shipped beside it.
zcat "$root/usr/share/man/man1/sonvella.1.gz" | grep -q 'README.md' ||
  fail "the manual page names no README"
grep -o '](docs/[^)]*)' "$root/usr/share/doc/sonvella/README.md" | sed 's/^](//; s/)$//' |
  while read -r link; do
    [[ -f $root/usr/share/doc/sonvella/$link ]] || echo "$link"
  done | grep . && fail "the README links to pages that are not installed"

if [[ $has_program == 1 ]]; then
  [[ -x $root/usr/bin/sonvella ]] || fail "usr/bin/sonvella is not executable"
  [[ -f $root/usr/bin/sonvella ]] && check_program
fi
desktop-file-validate "$root/usr/share/applications/sonvella.desktop" ||
  fail "desktop-file-validate rejects the desktop entry"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "appstreamcli rejects the metainfo"
grep -q '<release version="[0-9.]*" date="[0-9-]*">' \
  "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "the metainfo names no release"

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
