# Shared by the reliability scripts: a private Xvfb for one test, so that tests running side by
# side never share a screen, and a game folder of its own to damage.

x_server_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../tools/demo" && pwd)

# Starts Xvfb on a free display number, as every test's virtual display is started (with a
# timeout), and exports DISPLAY; X_SERVER_PID is its process.
start_x_server() {
    local started
    started=$(/usr/bin/python3 "$x_server_tools/x_session.py") ||
        { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=${started% *}
    X_SERVER_PID=${started#* }
}

stop_x_server() {
    if [ -n "${X_SERVER_PID:-}" ]; then
        kill "$X_SERVER_PID" 2>/dev/null || true
        # Not a child of this shell, so no wait: watch it go, and end it if it will not.
        for _ in $(seq 200); do
            kill -0 "$X_SERVER_PID" 2>/dev/null || break
            sleep 0.05
        done
        kill -9 "$X_SERVER_PID" 2>/dev/null || true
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

# Whether the screen is left without a window. The server removes the windows of a client that
# has ended once it reads the closed connection, which on a busy machine can come after another
# client's question: a window still there is looked for again for a few seconds.
no_window_left() {
    for _ in $(seq 50); do
        [ "$(count_windows)" = 0 ] && return 0
        sleep 0.1
    done
    return 1
}
