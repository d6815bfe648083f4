#!/usr/bin/env bash
# Prints the user-space instructions per listed file of a listing on one
# thread, counted by callgrind over the listing's handler alone, its painting
# (which depends on the clock, not on the files) left out.
#   bench/count-instructions.sh path/to/sonvella_bench [files]
set -euo pipefail
bench=$1
files=${2:-10000}
out=$(mktemp /tmp/sonvella-callgrind-XXXXXX)
trap 'rm -f "$out"' EXIT
valgrind --tool=callgrind --callgrind-out-file="$out" \
  --toggle-collect='CTagMainDlg::RefreshFileList()' \
  --toggle-collect='platform::ui::PaintIfDue()' \
  "$bench" --count-listing "$files" >/dev/null 2>&1
total=$(awk '/^(summary|totals):/ { print $2; exit }' "$out")
echo $((total / files))
