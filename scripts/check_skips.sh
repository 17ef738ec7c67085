#!/usr/bin/env bash
# Fails when a test was skipped in every run given: each argument is the folder of GoogleTest
# reports one CTest run wrote (<build>/test-reports). A test one build leaves out (a sanitizer,
# the system heaps) must run in another, or its promise is never checked.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 REPORT_FOLDER..." >&2; exit 2; }

# Suite.Case of every case a run skipped (disabled cases are not run anywhere, by intent).
skipped() {
  cat "$1"/*.xml | grep '<testcase ' | grep 'result="skipped"' |
    sed -n 's/.*<testcase name="\([^"]*\)".* classname="\([^"]*\)".*/\2.\1/p' | sort -u
}

for folder in "$@"; do
  ls "$folder"/*.xml >/dev/null 2>&1 || { echo "check_skips: no reports in $folder" >&2; exit 1; }
done
common=$(skipped "$1")
shift
for folder in "$@"; do
  common=$(comm -12 <(printf '%s\n' "$common") <(skipped "$folder"))
done
common=$(printf '%s\n' "$common" | sed '/^$/d')
if [ -n "$common" ]; then
  echo "check_skips: skipped in every run:" >&2
  printf '  %s\n' $common >&2
  exit 1
fi
