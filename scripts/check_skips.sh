#!/usr/bin/env bash
# Fails when a test was skipped in every run given: each argument is the JUnit report of one
# CTest run (ctest --output-junit). A test one build leaves out (a sanitizer, the system heaps)
# must run in another, or its promise is never checked.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 JUNIT..." >&2; exit 2; }

skipped() {
  sed -n 's/.*<testcase name="\([^"]*\)".* status="notrun".*/\1/p' "$1" | sort -u
}

common=$(skipped "$1")
shift
for report in "$@"; do
  common=$(comm -12 <(printf '%s\n' "$common") <(skipped "$report"))
done
common=$(printf '%s\n' "$common" | sed '/^$/d')
if [ -n "$common" ]; then
  echo "check_skips: skipped in every run:" >&2
  printf '  %s\n' $common >&2
  exit 1
fi
