#!/usr/bin/env bash
# check-uninstall.sh BUILD_DIR UNINSTALL: installs BUILD_DIR under a temporary DESTDIR beside
# another program's files, removes it with the UNINSTALL script, and checks that every file of
# Sonvella and its own folders are gone and the other program's files and folders stay.
set -euo pipefail

build=$1
uninstall=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
source "$(dirname "$0")/../support/checks.sh"

others=(usr/bin/other usr/share/applications/other.desktop usr/share/doc/other/README)
for file in "${others[@]}"; do
  mkdir -p "$root/$(dirname "$file")"
  echo other >"$root/$file"
done
DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
"$uninstall" "$build" "$root" /usr >/dev/null

left=$(cd "$root" && find . -type f -printf '%P\n' | sort)
[[ $left == "$(printf '%s\n' "${others[@]}" | sort)" ]] ||
  fail "after removing, these files are there:" $left
[[ ! -e $root/usr/share/doc/sonvella ]] || fail "share/doc/sonvella/ is left"
[[ -d $root/usr/share/man/man1 ]] || fail "a shared folder went with the program"
((failures == 0))
