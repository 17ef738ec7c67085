#!/usr/bin/env bash
# Runs a command on a virtual display of its own: starts Xvfb on a free display number (the server
# picks it and writes it when it accepts connections), runs the command with DISPLAY set to it,
# then stops the server and answers the command's exit status. Tests that read their windows'
# pixels run so beside each other: no window of another test lies over theirs, whatever else runs
# on the machine.
#   scripts/own_display.sh build/ship/tests/test_app --gtest_filter='ProgramRoad.*'
set -uo pipefail
if [ $# -eq 0 ]; then
  echo "usage: $0 command [argument...]" >&2
  exit 2
fi
if ! command -v Xvfb >/dev/null; then
  echo "own_display: Xvfb is missing (scripts/setup.sh installs it)" >&2
  exit 2
fi
folder=$(mktemp -d "${TMPDIR:-/tmp}/own_display.XXXXXX") || exit 2
mkfifo "$folder/ready" || { rm -rf "$folder"; exit 2; }
# The same screen as the test runs' shared display; -noreset keeps the server when its last client
# leaves, so that a program started a moment later still finds it.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$folder/ready" \
  2>"$folder/server.log" &
server=$!
stop_server() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$folder"
}
trap 'stop_server; exit 130' INT TERM
# The read returns once the server names its display, or at end of file when it ended first.
number=
read -r number <"$folder/ready"
if ! [[ "$number" =~ ^[0-9]+$ ]]; then
  echo "own_display: Xvfb did not start:" >&2
  cat "$folder/server.log" >&2
  stop_server
  exit 2
fi
DISPLAY=":$number" "$@"
status=$?
stop_server
exit "$status"
