#!/usr/bin/env bash
# check-package.sh BUILD_DIR: builds the Debian package of BUILD_DIR in a temporary folder and
# runs lintian on it; any error or warning fails.
set -euo pipefail

build=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
debs=("$out"/*.deb)
[[ ${#debs[@]} == 1 && -f ${debs[0]} ]] || { echo "FAIL: cpack made no single .deb" >&2; exit 1; }
lintian --fail-on error,warning --display-info "${debs[0]}"
