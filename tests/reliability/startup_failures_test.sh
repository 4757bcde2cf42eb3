#!/usr/bin/env bash
# Every way start-up can be refused: each of the six files missing, empty, cut in half or noise;
# files that are not files, cannot be reached, are too large to hold, declare more than they hold,
# hold no sound, or are in a format or at a rate the game does not play; a sheet too small or
# breaking the colour rules the moves rely on; fonts that cannot write the game's texts; too few
# descriptors, a closed or broken stderr; no X display; no OpenGL driver. Each must end with
# status 1, a message on stderr that names the culprit and the cause, no crash, no hang and no
# window left on the screen.
# And a game that starts well prints nothing.
#   startup_failures_test.sh <game folder>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/x_server.sh"
game_dir=$1
trap 'stop_x_server' EXIT
start_x_server
failures=0

broken=$here/broken_assets.py
convert=convert-im6.q16

# Runs the game in folder $1 with a 20-second limit; $2 is the text its message must hold. With
# no screen to look at ($4 = no-screen), the windows are not counted. $RUN_WITH, when set, names
# how stderr and the limits are handed over: closed-stderr, broken-pipe or few-files; with no
# stderr to read, $2 is empty and only the status and the windows are checked.
expect_refusal() {
    local folder=$1 expected=$2 label=$3 screen=${4:-screen} status
    case ${RUN_WITH:-} in
    closed-stderr) (cd "$folder" && timeout -s KILL 20 ./przesuwanka >/dev/null 2>&-) ;;
    broken-pipe)
        # A pipe whose only reader has gone; SIGPIPE at its default, as a terminal leaves it.
        mkfifo "$folder/pipe"
        exec {pipe_both}<>"$folder/pipe" {pipe_writer}>"$folder/pipe" {pipe_both}<&-
        (cd "$folder" && timeout -s KILL 20 env --default-signal=PIPE ./przesuwanka \
            >/dev/null 2>&"$pipe_writer")
        ;;
    few-files) (cd "$folder" && ulimit -n 8 && timeout -s KILL 20 ./przesuwanka \
        >/dev/null 2>"$folder/stderr") ;;
    *) (cd "$folder" && timeout -s KILL 20 ./przesuwanka >/dev/null 2>"$folder/stderr") ;;
    esac
    status=$?
    [ -z "${pipe_writer:-}" ] || exec {pipe_writer}>&-
    pipe_writer=
    local message
    message=$(grep -s '^przesuwanka:' "$folder/stderr")
    if [ -z "$expected" ] && [ "$status" -ne 1 ]; then
        echo "FAIL $label: status $status (1 wanted)"
        return 1
    elif [ -n "$expected" ] && { [ "$status" -ne 1 ] || ! grep -qF -- "$expected" <<<"$message"; }; then
        echo "FAIL $label: status $status (1 wanted), message: ${message:-none} (wanted '$expected')"
        sed 's/^/    /' "$folder/stderr" | grep -vi alsa | head -5
        return 1
    elif [ "$screen" = screen ] && ! no_window_left; then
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
        # A missing file is named with the folder it was looked for in.
        expected=$file
        [ "$damage" != missing ] || expected="$file in $folder"
        expect_refusal "$folder" "$expected" "$file $damage" || failures=$((failures + 1))
        rm -rf "$folder"
    done
done

# Each row: the file to spoil, the words its message must hold, and how to spoil it (run in the
# game's folder, $f being the file).
while IFS='|' read -r file expected damage; do
    folder=$(copy_game "$game_dir")
    (cd "$folder" && f=$file && eval "$damage") ||
        { echo "FAIL cannot make the case: $damage"; failures=$((failures + 1)); continue; }
    expect_refusal "$folder" "$expected" "$file: $damage" || failures=$((failures + 1))
    rm -rf "$folder"
done <<'CASES'
cgr.png|named pipe|rm $f; mkfifo $f
arial.ttf|named pipe|rm $f; mkfifo $f
s3.wav|named pipe|rm $f; mkfifo $f
s5.wav|is a directory|rm $f; mkdir $f
verdanab.ttf|symbolic links|rm $f; ln -s $f $f
s3.wav|link to a file that does not exist|rm $f; ln -s gone.wav $f
cgr.png|16384 x 16384 pixels|$broken png $f 16384 16384
s7.wav|declares 2147483647 bytes|$broken wav-claims $f 2147483647
s3.wav|32-bit floating point; the game plays|$broken wav $f 3 32
s3.wav|24-bit PCM; the game plays|$broken wav $f 1 24
s5.wav|A-law; the game plays|$broken wav $f 6 8
s7.wav|extensible format; the game plays|$broken wav $f 65534 16
s3.wav|with no sound in it|$broken wav $f 1 16 44100 0
s5.wav|at 1 samples a second; the game plays WAV sounds at 8000 to 192000|$broken wav $f 1 16 1
s7.wav|at 4294967295 samples a second|$broken wav $f 1 8 4294967295
s3.wav|at 192001 samples a second|$broken wav $f 1 16 192001
verdanab.ttf|at most 64 MiB|truncate -s 65M $f
cgr.png|is not a PNG picture|$convert $f jpeg:$f
cgr.png|colour rules: the board area|$convert $f -colorspace Gray $f
cgr.png|colour rules: the board area|$convert $f -monochrome $f
cgr.png|colour rules: the board area|$convert $f -alpha set -colors 64 PNG8:$f
cgr.png|colour rules: the board area|$convert $f -fill 'rgb(1,99,19)' -draw 'point 464,330' $f
cgr.png|colour rules: the frame|$convert $f -fill 'rgb(1,99,18)' -draw 'point 143,69' $f
cgr.png|colour rules: the level-1 tile face|$convert $f -fill 'rgb(1,99,18)' -draw 'point 366,400' $f
arial.ttf|draws nothing for|$broken font-scramble $f
arial.ttf|has no "0"|$broken font-keep $f space
verdanab.ttf|has no "ź"|$broken font-keep $f latin1
CASES

# Too few descriptors allowed to hold the window, the sound and the files open.
folder=$(copy_game "$game_dir")
RUN_WITH=few-files expect_refusal "$folder" "ulimit -n" "8 descriptors" ||
    failures=$((failures + 1))
# A closed stderr: the next file opened must not take descriptor 2. The sheet's colours fail
# once the libraries are up, which is where their messages would have blocked the game.
$convert "$folder/cgr.png" -monochrome "$folder/cgr.png"
rm -f "$folder/stderr"
RUN_WITH=closed-stderr expect_refusal "$folder" "" "closed stderr" || failures=$((failures + 1))
# A pipe nobody reads: the message must not kill the game. A missing file is told before the
# libraries start, so none of them has set SIGPIPE aside by then.
rm "$folder/s7.wav"
RUN_WITH=broken-pipe expect_refusal "$folder" "" "stderr a pipe with no reader" ||
    failures=$((failures + 1))
rm -rf "$folder"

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

# No OpenGL driver: the GL library's own lines stay out of sight, and the game says in one line
# why it cannot open its window, never in the X library's dump, never hanging.
folder=$(copy_game "$game_dir")
(cd "$folder" && LIBGL_DRIVERS_PATH=/nonexistent timeout -s KILL 10 ./przesuwanka \
    >/dev/null 2>"$folder/stderr")
status=$?
if [ "$status" -ne 1 ] || [ "$(wc -l <"$folder/stderr")" -ne 1 ] ||
    ! grep -q '^przesuwanka: cannot make an OpenGL context on X display' "$folder/stderr"; then
    echo "FAIL no OpenGL driver: status $status (1 wanted), stderr:"
    sed 's/^/    /' "$folder/stderr" | head -10
    failures=$((failures + 1))
else
    echo "ok   no OpenGL driver: $(cat "$folder/stderr")"
fi
rm -rf "$folder"

# A game that starts well says nothing, and Escape ends it with status 0.
folder=$(copy_game "$game_dir")
(cd "$folder" && exec ./przesuwanka >/dev/null 2>"$folder/stderr") &
game=$!
if window=$(timeout 60 xdotool search --sync --onlyvisible --name Kavelo 2>/dev/null | head -1) &&
    [ -n "$window" ]; then
    # Escape is read between animations only: held until the game has gone.
    xdotool mousemove --window "$window" 240 180 keydown Escape
    for _ in $(seq 600); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
    xdotool keyup Escape
fi
kill -KILL "$game" 2>/dev/null
wait "$game"
status=$?
if [ "$status" -ne 0 ] || [ -s "$folder/stderr" ]; then
    echo "FAIL a good start: status $status (0 wanted), stderr:"
    sed 's/^/    /' "$folder/stderr" | head -5
    failures=$((failures + 1))
else
    echo "ok   a good start prints nothing and ends with 0 on Escape"
fi
rm -rf "$folder"

echo "$failures failure(s)"
[ "$failures" -eq 0 ]
