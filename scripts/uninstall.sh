#!/usr/bin/env bash
# uninstall.sh BUILD_DIR DESTDIR PREFIX: removes the files that installing BUILD_DIR with that
# DESTDIR and PREFIX puts there, and then the program's own folders (those named sonvella) that
# are left empty; folders that other programs share, such as bin/ or share/applications/, stay.
# The list comes from installing the same build into a scratch folder, so it is right whatever
# the earlier install's manifest says.
set -euo pipefail

build=$1
destdir=$2
prefix=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null
root=$destdir$prefix
(cd "$scratch$prefix" && find . \( -type f -o -type l \) -printf '%P\n') | while read -r file; do
  if [[ -e $root/$file || -L $root/$file ]]; then
    echo "-- Removing: $root/$file"
    rm -f "$root/$file"
  fi
done
(cd "$scratch$prefix" && find . -mindepth 1 -type d -printf '%P\n') | sort -r | while read -r folder; do
  [[ /$folder/ == */sonvella/* && -d $root/$folder ]] || continue
  rmdir --ignore-fail-on-non-empty "$root/$folder"
done
