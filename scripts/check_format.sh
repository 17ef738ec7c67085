#!/usr/bin/env bash
# Checks that every C and C++ source of the project follows the root .clang-format (clang-format
# 14, as Debian ships it). Build folders and files generated at build time lie outside the tracked
# tree and are never looked at. Prints the offending lines and fails when a file differs.
set -euo pipefail
cd "$(dirname "$0")/.."

format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
  echo "check_format: clang-format 14 is not installed (scripts/setup.sh installs it)" >&2
  exit 1
fi

# Tracked and new (not ignored) files, so a fresh clone and a working tree are checked alike.
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- \
  '*.cpp' '*.h' '*.c' '*.hpp' '*.cc' | sort -zu)
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
[ ${#existing[@]} -eq 0 ] && exit 0

if ! printf '%s\0' "${existing[@]}" | xargs -0 -n 50 "$format" --dry-run -Werror --style=file; then
  echo "check_format: the files above differ from .clang-format (fix with: $format -i FILE)" >&2
  exit 1
fi
