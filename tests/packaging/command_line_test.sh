#!/usr/bin/env bash
# The game's command line as its manual page promises: --help, -h and --version answer on
# standard output with status 0, --scale 1 to 4 and a picture's name go on to play, anything
# else gets one line on standard error that names the fault and points to --help, and status 2;
# none of them opens a window (there is no display here to open one on).
#   command_line_test.sh <game executable>
set -uo pipefail
game=$1
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
failures=0

# expect <status> <stdout pattern> <stderr pattern> <argument>...
# An empty pattern means the stream must stay empty.
expect() {
  local status=$1 out_pattern=$2 err_pattern=$3
  shift 3
  local got=0
  env -u DISPLAY "$game" "$@" >"$out" 2>"$err" || got=$?
  local problem=
  [ "$got" -eq "$status" ] || problem="status $got, not $status"
  if [ -z "$out_pattern" ]; then
    [ ! -s "$out" ] || problem="$problem; stdout not empty"
  else
    grep -Eq "$out_pattern" "$out" || problem="$problem; stdout lacks /$out_pattern/"
  fi
  if [ -z "$err_pattern" ]; then
    [ ! -s "$err" ] || problem="$problem; stderr not empty"
  else
    grep -Eq "$err_pattern" "$err" || problem="$problem; stderr lacks /$err_pattern/"
    [ "$status" -ne 2 ] || [ "$(wc -l <"$err")" -eq 1 ] || problem="$problem; stderr not one line"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL: przesuwanka $*: ${problem#; }" >&2
    sed 's/^/  stdout: /' "$out" >&2
    sed 's/^/  stderr: /' "$err" >&2
    failures=$((failures + 1))
  fi
}

usage='^Usage: przesuwanka \[--scale N\] \[--fullscreen\] \[PICTURE\] \| --help \| --version$'
version='^przesuwanka [0-9]+\.[0-9]+\.[0-9]+$'
expect 0 "$usage" "" --help
expect 0 "$usage" "" -h
expect 0 "$version" "" --version
refused='^przesuwanka: .+; see przesuwanka --help$'
bad_scale='^przesuwanka: --scale wants a whole number from 1 to 4; see przesuwanka --help$'
expect 2 "" "unknown option '--bogus'" --bogus
expect 2 "" "'b.png' is one picture too many" a.png b.png
# Any other word names a picture, which the game reads as it starts: here it finds no display.
expect 1 "" "^przesuwanka: " level3
expect 2 "" "$refused" ""
expect 2 "" "$refused" --help --version
expect 2 "" "$refused" --version extra
expect 2 "" "$refused" --Help
expect 2 "" "$refused" -help
# The window's scale is a whole number from 1 to 4, given once, alone.
for scale in 0 5 -1 "" " 2" 2.0 02 two 1x; do
  expect 2 "" "$bad_scale" --scale "$scale"
  expect 2 "" "$bad_scale" "--scale=$scale"
done
expect 2 "" "$bad_scale" --scale
expect 2 "" "$refused" --scale 2 --scale 2
expect 2 "" "$refused" --scale 2 --help
expect 2 "" "$refused" --help --scale 2
expect 2 "" "$refused" -scale 2
# A scale taken goes on to start the game, which then finds no display: status 1, not 2.
for scale in "--scale 1" "--scale 4" "--scale=2"; do
  # shellcheck disable=SC2086
  expect 1 "" "^przesuwanka: " $scale
done
# Fullscreen goes with a scale or without one, in either order, but only once.
for arguments in "--fullscreen" "--fullscreen --scale 2" "--scale=3 --fullscreen"; do
  # shellcheck disable=SC2086
  expect 1 "" "^przesuwanka: " $arguments
done
expect 2 "" "przesuwanka" --fullscreen --fullscreen
expect 2 "" "przesuwanka" --fullscreen --scale 5
expect 2 "" "przesuwanka" --fullscreen=yes

# An answer that cannot be written is no answer: a full disk must not end with status 0.
for option in --help --version; do
  got=0
  "$game" "$option" >/dev/full 2>/dev/null || got=$?
  [ "$got" -eq 1 ] || {
    echo "FAIL: przesuwanka $option >/dev/full: status $got, not 1" >&2
    failures=$((failures + 1))
  }
done

[ "$failures" -eq 0 ] || exit 1
echo "the command line answers as the manual page says"
