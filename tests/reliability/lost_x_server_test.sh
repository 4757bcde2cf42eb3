#!/usr/bin/env bash
# The X server dies under a running game: the game must end by itself, promptly, with a message
# and status 1, neither hanging on the lost connection nor spinning. Played with no sound server
# reachable, it also shows the game running silently without a sound device.
#   lost_x_server_test.sh <game folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_server.sh"
folder=$(copy_game "$1")
trap 'stop_x_server; kill -9 "${game_pid:-}" 2>/dev/null; rm -rf "$folder"' EXIT
start_x_server

cd "$folder"
PULSE_SERVER=unix:/nonexistent ./przesuwanka >/dev/null 2>stderr &
game_pid=$!
# Into the opening sequence, past start-up: the window is up and a refusal would have ended it.
for _ in $(seq 300); do
    [ "$(count_windows 2>/dev/null)" = 1 ] && break
    sleep 0.1
done
sleep 3
if ! kill -0 "$game_pid" 2>/dev/null; then
    echo "FAIL: the game did not keep running without a sound device"
    cat stderr
    exit 1
fi

kill "$X_SERVER_PID"
for _ in $(seq 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$game_pid" 2>/dev/null; then
    echo "FAIL: the game still runs 10 s after its X server went away"
    ps -o pid,stat,pcpu,cmd -p "$game_pid"
    exit 1
fi
wait "$game_pid"
status=$?
grep -vi alsa stderr
if [ "$status" -ne 1 ] || ! grep -q 'X display went away' stderr; then
    echo "FAIL: status $status (1 wanted) or no message"
    exit 1
fi
echo "ok: the game ended with status 1 when its X server went away"
