#!/bin/sh
# changelog.sh VERSION DATE MAINTAINER OUT: writes the Debian changelog of release VERSION,
# made on DATE (YYYY-MM-DD), gzip-compressed as Debian wants it: best compression, no name
# or time stamp, so that equal sources give equal packages.
set -eu
version=$1 date=$2 maintainer=$3 out=$4
{
  printf 'sonvella (%s) unstable; urgency=medium\n\n' "$version"
  printf '  * Release %s.\n\n' "$version"
  printf ' -- %s  %s\n' "$maintainer" "$(LC_ALL=C date -u -R -d "$date 12:00")"
} | gzip -9n > "$out"
