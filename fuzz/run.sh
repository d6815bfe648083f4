#!/usr/bin/env bash
# Runs every fuzz target built in BUILD for SECONDS each, over its seed corpus
# and the regression inputs; fails on any finding (crash, broken check, leak,
# hang of more than 10 seconds). Findings and logs stay in BUILD/fuzz-run/.
# Usage: fuzz/run.sh BUILD [SECONDS]
set -euo pipefail
build=$(cd "${1:?usage: run.sh BUILD [SECONDS]}" && pwd)
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
work=$build/fuzz-run
rm -rf "$work"
"$here/make-corpus.sh" "$work/corpus"

# The targets write a file per input: keep their drive in memory when possible.
shm=/dev/shm
[[ -d $shm && -w $shm ]] || shm=${TMPDIR:-/tmp}
drives=$(mktemp -d "$shm/sonvella-fuzz-XXXXXX")
trap 'rm -rf "$drives"' EXIT

status=0
for target in fuzz_trailer fuzz_formatter fuzz_matcher fuzz_paths fuzz_transfer; do
  out=$work/$target
  mkdir -p "$out"
  echo "== $target: ${seconds}s"
  if (cd "$out" && TMPDIR=$drives "$build/fuzz/$target" -max_total_time="$seconds" \
        -jobs=1 -workers=1 -timeout=10 -artifact_prefix="$out/" "$work/corpus/$target" \
        >/dev/null 2>&1); then
    grep -a 'DONE' "$out/fuzz-0.log" | tail -n 1 || true
  else
    echo "!! $target found a fault; input and log in $out" >&2
    sed '/^Shadow byte/,$d' "$out/fuzz-0.log" | tail -n 60 >&2
    status=1
  fi
done
exit $status
