#!/usr/bin/env bash
# Builds the .deb, unpacks it into a scratch root and plays the unpacked game through its launcher.
#   deb_package_test.sh <build dir> <scratch dir>
# The scratch dir is emptied first and kept afterwards, for inspection when a check fails.
set -euo pipefail
build=$1
scratch=$2
title="Kavelo przepisywanie gry na A5"
empty_colour="1,99,18"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Polls a condition once every 0.1 s until it holds or the timeout (in seconds) runs out.
wait_for() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + timeout))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

rm -rf "$scratch"
mkdir -p "$scratch"

# --- the package --------------------------------------------------------------------------------
if ! cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1
then
  cat "$scratch/cpack.log" >&2
  fail "cpack could not build the .deb"
fi
debs=("$scratch"/out/przesuwanka_*.deb)
[ -f "${debs[0]}" ] || fail "cpack wrote no przesuwanka_*.deb into $scratch/out"
deb=${debs[0]}

# dpkg-shlibdeps must have found every Allegro library the executable links.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for runtime in liballegro5.2 liballegro-image5.2 liballegro-ttf5.2 liballegro-audio5.2 \
  liballegro-acodec5.2 libc6; do
  grep -Eq "(^|, )$runtime( |,|$)" <<<"$depends" || fail "Depends does not name $runtime"
done
[ "$(dpkg-deb -f "$deb" Package)" = przesuwanka ] || fail "the package is not called przesuwanka"

# --- the unpacked tree --------------------------------------------------------------------------
root=$scratch/root
dpkg -x "$deb" "$root"
game_dir=$root/usr/lib/games/przesuwanka
for file in przesuwanka cgr.png arial.ttf verdanab.ttf s3.wav s5.wav s7.wav \
  LICENSE-arial.ttf.txt LICENSE-verdanab.ttf.txt; do
  [ -f "$game_dir/$file" ] || fail "the game folder lacks $file"
done
[ -x "$game_dir/przesuwanka" ] || fail "the game is not executable"
# The menu finds the icon and the command by the names the desktop entry gives.
desktop=$root/usr/share/applications/io.github.przesuwanka.Przesuwanka.desktop
[ -f "$desktop" ] || fail "no desktop entry in usr/share/applications"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
exec_command=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/games/$exec_command" ] || fail "Exec=$exec_command is not the launcher in usr/games"
for size in 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size x $size"
done
[ -f "$root/usr/share/doc/przesuwanka/LICENSE" ] || fail "no LICENSE in usr/share/doc/przesuwanka"
# The metainfo and the desktop entry it launches must meet where software centres look for them.
appstreamcli validate-tree --no-net "$root/usr" || fail "appstreamcli validate-tree"

# --- the launcher, from elsewhere ---------------------------------------------------------------
# A player's folder and a symlink on the PATH; the menu runs the desktop entry's Exec command.
mkdir -p "$scratch/player/bin" "$scratch/player/home"
ln -s "$root/usr/games/$exec_command" "$scratch/player/bin/$exec_command"
export PATH="$scratch/player/bin:$PATH"
cd "$scratch/player/home"

# A virtual display of our own, on a free number reported by the server itself.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" \
  >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
game_pid=
cleanup() {
  [ -z "$game_pid" ] || kill "$game_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
wait_for 30 test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(head -n1 "$scratch/display")"
unset XAUTHORITY

"$exec_command" >"$scratch/game.out" 2>"$scratch/game.err" &
game_pid=$!

game_running() {
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$scratch/game.err")"
}
window_shown() {
  game_running
  window=$(xdotool search --name "^$title\$" 2>/dev/null | head -n1) && [ -n "$window" ]
}
board_shown() {
  game_running
  local pixel
  pixel=$(xwd -silent -id "$window" 2>/dev/null |
    convert-im6.q16 xwd:- -crop 1x1+410+290 -depth 8 txt:- 2>/dev/null) || return 1
  grep -q "($empty_colour)" <<<"$pixel"
}
wait_for 60 window_shown || fail "no window titled \"$title\""
wait_for 60 board_shown || fail "the board never showed the empty cell at (410, 290)"

# Keys reach the window only while the pointer is over it; hold Escape until the game has gone.
xdotool mousemove --window "$window" 410 290
xdotool keydown Escape
game_gone() { ! kill -0 "$game_pid" 2>/dev/null; }
wait_for 60 game_gone || fail "the game did not quit on Escape"
xdotool keyup Escape
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game quit with status $status: $(cat "$scratch/game.err")"

# --- the tree moved, one file short -------------------------------------------------------------
# The launcher must hand the game's own failure back to whoever started it.
cp -a "$root" "$scratch/moved"
rm "$scratch/moved/usr/lib/games/przesuwanka/cgr.png"
status=0
"$scratch/moved/usr/games/przesuwanka" >/dev/null 2>"$scratch/broken.err" || status=$?
[ "$status" -eq 1 ] || fail "without cgr.png the launcher returned $status, not 1"
grep -q "^przesuwanka: " "$scratch/broken.err" || fail "without cgr.png no error was printed"

echo "the unpacked .deb plays from elsewhere and quits with status 0"
