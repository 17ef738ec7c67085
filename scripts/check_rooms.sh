#!/usr/bin/env bash
# Checks three fences the compiler cannot see:
# - Every file includes only headers of its own library and of the libraries its link line names
#   (a test program's files: what the program's line in tests/CMakeLists.txt names), the project
#   root being an include folder of every library; and no link line names a higher room (the
#   engine never the game, no line coming back round to where it starts): scripts/check_links.py.
# - Inside game/stage only the stage mode's own files (stage_mode*) include the mode's header: the
#   stage's parts reach the book of who is on the stage through stage_book.h, so the step never
#   runs back up into the mode.
# - The simulation rooms take sines, cosines, hypotenuses and arc tangents only through the fixed
#   helpers of float_math.h: the C library's own may differ in the last bit between systems, and
#   lock-step peers on different systems would drift apart.
# Includes are read in both forms, quoted and in angle brackets. Prints each offending line and
# fails when there is one. With a folder as its argument it checks that tree instead of the one it
# lies in.
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$scripts/..}"

failed=0

mode_includes=$(grep -rnE --include='*.cpp' --include='*.h' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*("(game/stage/)?stage_mode\.h"|<game/stage/stage_mode\.h>)' \
  game/stage | grep -v '^game/stage/stage_mode[a-z_]*\.\(cpp\|h\):' || true)
if [ -n "$mode_includes" ]; then
  echo "$mode_includes"
  echo "check_rooms: only the stage mode's own files may include its header" >&2
  failed=1
fi

simulation=(game/objects game/actions game/enemies game/fighters game/shots game/stage)
trig=$(grep -rnE --include='*.cpp' --include='*.h' \
  '(std::(sin|cos|tan|hypot|atan2|asin|acos|atan)f?|\b(sin|cos|tan|hypot|atan2|asin|acos|atan)f)\(' \
  "${simulation[@]}" || true)
if [ -n "$trig" ]; then
  echo "$trig"
  echo "check_rooms: the simulation takes trigonometry through float_math.h" >&2
  failed=1
fi

if ! python3 "$scripts/check_links.py" .; then
  failed=1
fi

exit $failed
