#!/usr/bin/env bash
# Installs the Debian packages that building, testing and packaging need.
# A machine that already has them installs nothing and asks no registry.
set -euo pipefail

packages=(
  g++ cmake ninja-build make pkg-config
  libgtest-dev libgmock-dev
  qt6-base-dev libgl-dev fonts-dejavu-core
  clang libclang-rt-14-dev
  desktop-file-utils appstream file dpkg-dev binutils lintian man-db
  valgrind
  exfat-fuse exfatprogs dosfstools fusefat fuse3
)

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
