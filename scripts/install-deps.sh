#!/usr/bin/env bash
# install-deps.sh [run|all]: installs the Debian packages that building and running the program
# need (run: `make run`, `make build-release`), or those and what the tests, the fuzz targets,
# the package and the benchmarks need besides (all, the default).
# A machine that already has them installs nothing and asks no registry.
set -euo pipefail

# Building and running the program.
run_packages=(
  g++ cmake ninja-build make pkg-config
  qt6-base-dev qt6-svg-dev libgl-dev libfontconfig-dev fonts-dejavu-core
)

# The tests, the fuzz targets, the Debian package and the benchmarks.
test_packages=(
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  desktop-file-utils appstream file dpkg-dev binutils lintian man-db
  valgrind
  # What the heap of a real start holds at rest, by the place that allocated it (docs/performance.md).
  heaptrack
  xvfb xdotool
  # The benchmark's observer of a real start: the X protocol and its extension for key presses.
  libxcb1-dev libxcb-xtest0-dev
  exfat-fuse exfatprogs dosfstools fusefat fuse3
)

case ${1:-all} in
  run) packages=("${run_packages[@]}") ;;
  all) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 [run|all]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

install=(apt-get install -y --no-install-recommends "${missing[@]}")
if [[ $(id -u) -eq 0 ]]; then
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${install[@]}"
  exit 0
fi
if command -v sudo >/dev/null && sudo apt-get update -q &&
   sudo DEBIAN_FRONTEND=noninteractive "${install[@]}"; then
  exit 0
fi
echo "These packages are missing: ${missing[*]}" >&2
echo "Install them with:  sudo apt-get update && sudo ${install[*]}" >&2
exit 1
