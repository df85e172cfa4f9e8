#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made: its file list,
# lintian, the hardening, the desktop entry and software-centre data (also
# with the project's home set, served by a local web server); then installs
# it with apt, checks --version against the package's, starts the game from
# the menu entry's command in a window under Xvfb, and removes it again,
# leaving nothing behind.
#   package_test.sh PACKAGE.deb
set -euo pipefail
deb="$(realpath "$1")"
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../support/xvfb.sh"
work="$(mktemp -d)"
game_pid=""
server_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

[[ "$(basename "$deb")" =~ ^tamberlo_1\.0\.[0-9]+_[a-z0-9]+\.deb$ ]] || fail "package name $(basename "$deb")"

# The file list: everything under /usr, the game in /usr/games.
dpkg -c "$deb" | awk '{print $6}' | sed 's#^\./#/#' > "$work/files"
for f in /usr/games/tamberlo /usr/share/tamberlo/Data/0000.dat \
         /usr/share/applications/org.tamberlo.tamberlo.desktop \
         /usr/share/metainfo/org.tamberlo.tamberlo.metainfo.xml \
         /usr/share/man/man6/tamberlo.6.gz /usr/share/doc/tamberlo/copyright \
         /usr/share/doc/tamberlo/changelog.gz /usr/share/doc/tamberlo/README.md \
         /usr/share/doc/tamberlo/CC-BY-4.0.txt.gz \
         /usr/share/icons/hicolor/{32x32,48x48,64x64,128x128,256x256}/apps/tamberlo.png; do
  grep -qx "$f" "$work/files" || fail "$f is not in the package"
done
if grep -v -e '^/$' -e '^/usr/' "$work/files"; then fail "files outside /usr"; fi
[ "$(grep -c '^/usr/share/tamberlo/Data/.*\.dat$' "$work/files")" -ge 50 ] || fail "map files missing"
dpkg-deb -f "$deb" Depends | grep -q 'libsdl2-2.0-0' || fail "no SDL2 in Depends"
dpkg-deb -f "$deb" Depends | grep -q 'libpng16-16' || fail "no libpng in Depends"
dpkg-deb -f "$deb" Depends | grep -q 'libvorbisfile3' || fail "no libvorbisfile in Depends"

version="$(dpkg-deb -f "$deb" Version)"
dpkg-deb -f "$deb" Built-Using | grep -qx 'unifont (= .*)' || fail "no unifont in Built-Using"

# The whole upload (the source package too) when package.sh's files are
# beside the .deb. Info tags are printed; the ones left are false positives.
changes="${deb%.deb}.changes"
[ -f "$changes" ] || changes="$deb"
lintian_status=0
lintian -I --pedantic --fail-on error,warning "$changes" >"$work/lintian" 2>&1 || lintian_status=$?
grep -v 'running with root privileges' "$work/lintian" || true
[ "$lintian_status" -eq 0 ] || fail "lintian"

dpkg-deb -x "$deb" "$work/root"
# Bookworm's C start files carry no IBT/SHSTK note, so no program built
# here is marked for control-flow protection, though ours is compiled for it.
hardening-check --nocfprotection "$work/root/usr/games/tamberlo" || fail "hardening"
desktop="$work/root/usr/share/applications/org.tamberlo.tamberlo.desktop"
out="$(desktop-file-validate "$desktop" 2>&1)" && [ -z "$out" ] || fail "desktop entry: $out"
metainfo="$work/root/usr/share/metainfo/org.tamberlo.tamberlo.metainfo.xml"
appstreamcli validate --pedantic --no-net "$metainfo" || fail "software-centre data"
grep -q "release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
# Without a home set, no link at all.
if grep -n 'http' "$metainfo"; then fail "a link in the metainfo without a home"; fi
if dpkg-deb -f "$deb" Homepage | grep .; then fail "a Homepage without a home"; fi

# With the home set to a local web server that serves the screenshots:
# validated with the network, and composed into a catalogue that keeps them.
repo="$here/../.."
port="$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
home="http://127.0.0.1:$port"
mkdir -p "$work/site/issues" "$work/site/source"
for page in "" issues/ source/; do echo '<!doctype html><title>TAMBERLO</title>' > "$work/site/${page}index.html"; done
cp -r "$repo/docs/screenshots" "$work/site/screenshots"
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/site" >"$work/server.log" 2>&1 &
server_pid=$!
cmake -S "$repo" -B "$work/home-build" -DTAMBERLO_TESTS=OFF -DTAMBERLO_HOMEPAGE="$home" >"$work/cmake.log" 2>&1 ||
  fail "configure with a home: $(tail -n 20 "$work/cmake.log")"
python3 - "$home/" <<'PY' || fail "the local web server did not answer"
import sys, time, urllib.request
for _ in range(100):
    try:
        urllib.request.urlopen(sys.argv[1], timeout=1)
        sys.exit(0)
    except OSError:
        time.sleep(0.1)
sys.exit(1)
PY
cp "$work/home-build/gen/org.tamberlo.tamberlo.metainfo.xml" "$metainfo"
grep -q "<url type=\"homepage\">$home</url>" "$metainfo" || fail "no homepage link with a home"
appstreamcli validate --pedantic "$metainfo" || fail "software-centre data with a home (network)"
appstreamcli compose --origin tamberlo --result-root "$work/compose" --hints-dir "$work/hints" \
  --media-baseurl "$home/media" "$work/root" >"$work/compose.log" 2>&1 || fail "compose: $(cat "$work/compose.log")"
catalogue="$work/compose/usr/share/swcatalog/xml/tamberlo.xml.gz"
[ -f "$catalogue" ] || fail "compose wrote no catalogue: $(cat "$work/compose.log")"
shots="$(zcat "$catalogue" | grep -c '<screenshot[ >]' || true)"
[ "$shots" -eq 5 ] || fail "compose kept $shots screenshots of 5: $(cat "$work/hints/tamberlo.hints.yaml")"
# (the local server speaks plain http, which compose notes; nothing else)
if grep 'tag:' "$work/hints/tamberlo.hints.yaml" | grep -v 'url-not-secure'; then
  fail "compose's hints above"
fi
kill "$server_pid"; server_pid=""

# Install, start from the menu entry, remove.
if dpkg -s tamberlo >/dev/null 2>&1; then fail "tamberlo is already installed here; remove it first"; fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "$deb" >"$work/apt.log" 2>&1 || fail "apt: $(cat "$work/apt.log")"
dpkg -L tamberlo | sort > "$work/installed"
installed="$(dpkg-query -W -f '${Version}' tamberlo)"
[ "$(/usr/games/tamberlo --version)" = "TAMBERLO $installed" ] ||
  fail "--version says '$(/usr/games/tamberlo --version)', the package $installed"
command="$(sed -n 's/^Exec=//p' /usr/share/applications/org.tamberlo.tamberlo.desktop)"
[ -n "$command" ] || fail "no Exec in the installed menu entry"
mkdir -p "$work/home"
env HOME="$work/home" XDG_DATA_HOME="$work/home/data" SDL_AUDIODRIVER=dummy $command >"$work/game.log" 2>&1 &
game_pid=$!
win="$(game_window)" || true
[ -n "$win" ] || fail "the installed game showed no window: $(cat "$work/game.log")"
timeout 20 xdotool windowfocus --sync "$win" || fail "the game window took no focus"
status=0
quit_by_escape "$game_pid" || status=$?
game_pid=""
[ "$status" -eq 0 ] || fail "the installed game ended with $status: $(cat "$work/game.log")"
[ -f "$work/home/data/tamberlo/Save/Option.Dat" ] || fail "the installed game wrote no option file"
printf 'map フィールド\n' > "$work/start.txt"
"${command%% *}" --headless --frames 3 --start "$work/start.txt" --save-dir "$work/save" ||
  fail "the installed game did not find its map files"

DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y --purge tamberlo >"$work/apt.log" 2>&1 || fail "apt remove: $(cat "$work/apt.log")"
if dpkg -s tamberlo >/dev/null 2>&1; then fail "still installed after removal"; fi
left=""
while read -r f; do
  case "$f" in /usr/games/* | /usr/share/tamberlo* | /usr/share/doc/tamberlo* | */tamberlo.* | */org.tamberlo.*)
    [ -e "$f" ] && left="$left $f" ;;
  esac
done < "$work/installed"
[ -z "$left" ] || fail "left behind after removal:$left"
echo "package: ok"
