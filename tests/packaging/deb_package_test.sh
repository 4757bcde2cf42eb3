#!/usr/bin/env bash
# Builds the .deb and checks it as Debian would: lintian finds no error and no warning, the
# package depends on Allegro's runtime (the dialog add-on the game loads only to show a refused
# start among it) and on the two font packages its links point into, and the unpacked tree holds
# the game folder, a menu entry that runs the packaged launcher, the icons, the manual page and
# the copyright file.
#   deb_package_test.sh <build dir> <scratch dir>
# The scratch dir is emptied first and kept afterwards, for inspection when a check fails.
set -euo pipefail
build=$1
scratch=$2

fail() {
  echo "FAIL: $*" >&2
  exit 1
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

# lintian says it dislikes running as root, which CI is; its findings are what count.
status=0
lintian --fail-on error,warning "$deb" >"$scratch/lintian.log" 2>&1 || status=$?
grep -v "^running with root privileges" "$scratch/lintian.log" >"$scratch/findings.log" || true
cat "$scratch/findings.log"
[ "$status" -eq 0 ] && [ ! -s "$scratch/findings.log" ] ||
  fail "lintian found errors or warnings (above)"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in liballegro5.2 liballegro-image5.2 liballegro-ttf5.2 liballegro-audio5.2 \
  liballegro-acodec5.2 liballegro-dialog5.2 libc6 fonts-liberation fonts-dejavu-core; do
  grep -Eq "(^|, )$needed( |,|$)" <<<"$depends" || fail "Depends does not name $needed"
done

# --- the unpacked tree --------------------------------------------------------------------------
root=$scratch/root
dpkg -x "$deb" "$root"
game_dir=usr/lib/games/przesuwanka
for file in przesuwanka cgr.png s3.wav s5.wav s7.wav; do
  [ -f "$root/$game_dir/$file" ] || fail "the game folder lacks $file"
done
[ -x "$root/$game_dir/przesuwanka" ] || fail "the game is not executable"

# The fonts are links that resolve, once installed, to the files of the packages depended on.
for pair in arial.ttf:fonts-liberation verdanab.ttf:fonts-dejavu-core; do
  font=${pair%%:*}
  package=${pair#*:}
  [ -L "$root/$game_dir/$font" ] || fail "$font is not a link to a font package's file"
  target=$(realpath -m "/$game_dir/$(readlink "$root/$game_dir/$font")")
  owner=$(dpkg-query -S "$target" 2>/dev/null | cut -d: -f1) || true
  [ "$owner" = "$package" ] || fail "$font links to $target, which $package does not hold"
done

# The menu runs the packaged launcher by its path once installed, and finds the icon by name.
desktop=$root/usr/share/applications/io.github.przesuwanka.Przesuwanka.desktop
[ -f "$desktop" ] || fail "no desktop entry in usr/share/applications"
# A picture opened with it from a file manager follows the launcher's path.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
exec_command=${exec_line% %f}
[ "$exec_line" = "/usr/games/przesuwanka %f" ] ||
  fail "Exec=$exec_line, not /usr/games/przesuwanka %f"
[ -x "$root$exec_command" ] || fail "the package holds no executable $exec_command"
icon_name=$(sed -n 's/^Icon=//p' "$desktop")
for size in 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon_name.png
  [ -f "$icon" ] || fail "no ${size}x${size} icon"
  file -b "$icon" | grep -q "PNG image data, $size x $size" || fail "$icon is not $size x $size"
done
man -l "$root/usr/share/man/man6/przesuwanka.6.gz" 2>/dev/null | grep -q "EXIT STATUS" ||
  fail "the manual page does not read"
# The metainfo and the desktop entry it launches must meet where software centres look for them.
appstreamcli validate-tree --no-net "$root/usr" || fail "appstreamcli validate-tree"

echo "the .deb is lintian-clean and holds the game, its menu entry, icons, manual and copyright"
