#!/usr/bin/env bash
# Runs every harness in the given build folder over its seeds and a bounded number of inputs,
# as many harnesses at once as there are cores.
set -euo pipefail
build=$1
export FUZZ_RUNS=${FUZZ_RUNS:-10000} FUZZ_SECONDS=${FUZZ_SECONDS:-10}

run_one() {
  local harness=$1 name corpus
  name=$(basename "$harness"); name=${name#fuzz_}
  corpus=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$corpus/"
  if "$harness" -seed=1 -runs="$FUZZ_RUNS" -max_total_time="$FUZZ_SECONDS" -print_final_stats=0 \
      "$corpus" 2>"$corpus.log"; then
    echo "fuzz: $name passed"
    rm -rf "$corpus" "$corpus.log"
  else
    tail -n 60 "$corpus.log"
    echo "fuzz: $name failed"
    return 1
  fi
}
export -f run_one

find "$build/fuzz" -maxdepth 1 -name 'fuzz_*' -type f -perm -u+x -print0 | sort -z |
  xargs -0 -r -n 1 -P "$(nproc)" bash -c 'run_one "$0"'
