# Shared by the reliability scripts: a private Xvfb for one test, so that tests running side by
# side never share a screen, and a game folder of its own to damage.

# Starts Xvfb on a free display number and exports DISPLAY; X_SERVER_PID is its process.
start_x_server() {
    local number_file
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    X_SERVER_PID=$!
    for _ in $(seq 100); do
        [ -s "$number_file" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(cat "$number_file")"
    rm -f "$number_file"
    [ "$DISPLAY" != ":" ] || { echo "Xvfb did not start" >&2; exit 1; }
}

stop_x_server() {
    if [ -n "${X_SERVER_PID:-}" ]; then
        kill "$X_SERVER_PID" 2>/dev/null || true
        wait "$X_SERVER_PID" 2>/dev/null || true
        X_SERVER_PID=
    fi
}

# Copies the executable and its six files into a fresh folder: prints the folder.
copy_game() {
    local from=$1 to
    to=$(mktemp -d)
    cp "$from"/przesuwanka "$from"/cgr.png "$from"/arial.ttf "$from"/verdanab.ttf \
        "$from"/s3.wav "$from"/s5.wav "$from"/s7.wav "$to"/
    echo "$to"
}

# Top-level windows on the private screen.
count_windows() {
    xwininfo -root -children | sed -n 's/^ *\([0-9]*\) child.*/\1/p'
}
