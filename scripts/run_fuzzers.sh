#!/usr/bin/env bash
# Runs every harness in the given build folder over its seeds and a bounded number of inputs.
set -euo pipefail
build=$1
runs=${FUZZ_RUNS:-20000}
seconds=${FUZZ_SECONDS:-20}
for harness in "$build"/fuzz/fuzz_*; do
  [ -x "$harness" ] || continue
  name=$(basename "$harness"); name=${name#fuzz_}
  corpus=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
  echo "fuzz: $name"
  "$harness" -seed=1 -runs="$runs" -max_total_time="$seconds" -print_final_stats=0 "$corpus" 2>"$corpus.log" \
    || { tail -n 60 "$corpus.log"; echo "fuzz: $name failed"; exit 1; }
  rm -rf "$corpus" "$corpus.log"
done
