#!/usr/bin/env bash
# Every way start-up can be refused: each of the six files missing, empty, cut in half or noise,
# a sheet too small for the layout, and no X display. Each must end with status 1, a message on
# stderr that names the culprit, no crash, no hang and no window left on the screen.
#   startup_failures_test.sh <game folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_server.sh"
game_dir=$1
trap 'stop_x_server' EXIT
start_x_server
failures=0

# Runs the game in folder $1 with a 20-second limit; $2 is the text its message must hold. With
# no screen to look at ($4 = no-screen), the windows are not counted.
expect_refusal() {
    local folder=$1 expected=$2 label=$3 screen=${4:-screen} status
    (cd "$folder" && timeout -s KILL 20 ./przesuwanka >/dev/null 2>"$folder/stderr")
    status=$?
    local message
    message=$(grep '^przesuwanka:' "$folder/stderr")
    if [ "$status" -ne 1 ] || ! grep -qF -- "$expected" <<<"$message"; then
        echo "FAIL $label: status $status (1 wanted), message: ${message:-none} (wanted '$expected')"
        sed 's/^/    /' "$folder/stderr" | grep -vi alsa | head -5
        return 1
    elif [ "$screen" = screen ] && [ "$(count_windows)" != 0 ]; then
        echo "FAIL $label: a window is left on the screen"
        return 1
    fi
    echo "ok   $label: $message"
}

for file in cgr.png arial.ttf verdanab.ttf s3.wav s5.wav s7.wav; do
    for damage in missing empty half noise; do
        folder=$(copy_game "$game_dir")
        case $damage in
        missing) rm "$folder/$file" ;;
        empty) : >"$folder/$file" ;;
        half) truncate -s $(($(stat -c %s "$folder/$file") / 2)) "$folder/$file" ;;
        noise) head -c 4096 /dev/urandom >"$folder/$file" ;;
        esac
        expect_refusal "$folder" "$file" "$file $damage" || failures=$((failures + 1))
        rm -rf "$folder"
    done
done

# A sheet one pixel short either way would have later drawings read outside it.
for size in 779x522 780x521; do
    folder=$(copy_game "$game_dir")
    convert-im6.q16 "$folder/cgr.png" -crop "$size+0+0" +repage "$folder/cgr.png"
    expect_refusal "$folder" "cgr.png" "sheet of $size" || failures=$((failures + 1))
    rm -rf "$folder"
done

# No X display: not set at all, and set to a server that is not there.
folder=$(copy_game "$game_dir")
(unset DISPLAY && expect_refusal "$folder" "DISPLAY is not set" "DISPLAY unset" no-screen) ||
    failures=$((failures + 1))
DISPLAY=:9999 expect_refusal "$folder" "X display ':9999'" "DISPLAY=:9999" no-screen ||
    failures=$((failures + 1))
rm -rf "$folder"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
