#!/usr/bin/env bash
# Builds the Debian package of the game, BUILD_DIR/tamberlo_VERSION_ARCH.deb,
# with the Debian tools: the program installed for /usr (the game itself in
# /usr/games), its dependencies found by dpkg-shlibdeps, the copyright file
# and the changelog. An existing build folder is reused (set to /usr).
#   bash scripts/package.sh [BUILD_DIR]     (default: build-deb)
# Install it with: sudo apt install ./BUILD_DIR/tamberlo_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath -m "${1:-build-deb}")"
bash scripts/install-deps.sh --checks

if [ -f "$build/CMakeCache.txt" ]; then
  if grep -q '^TAMBERLO_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    echo "package.sh: $build is a sanitizer build; use another" >&2
    exit 2
  fi
  cmake -S . -B "$build" -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
else
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DTAMBERLO_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target tamberlo desktop_icons game_data

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
arch="$(dpkg --print-architecture)"
work="$build/deb"
stage="$work/root"
rm -rf "$work"
mkdir -p "$stage/DEBIAN"
DESTDIR="$stage" cmake --install "$build" --prefix /usr --strip >/dev/null
# Debian keeps games in /usr/games (the game still finds ../share/tamberlo/Data
# from there), and not every PATH holds it: the menu entry names it whole.
mkdir -p "$stage/usr/games"
mv "$stage/usr/bin/tamberlo" "$stage/usr/games/tamberlo"
rmdir "$stage/usr/bin"
sed -i 's#^Exec=tamberlo#Exec=/usr/games/tamberlo#' "$stage/usr/share/applications/org.tamberlo.tamberlo.desktop"

doc="$stage/usr/share/doc/tamberlo"
mkdir -p "$doc"
gzip -9n "$stage/usr/share/man/man6/tamberlo.6"
install -m 644 dist/debian/copyright "$doc/copyright"
sed "s/@VERSION@/$version/" dist/debian/changelog | gzip -9n > "$doc/changelog.gz"
find "$stage" -type d -exec chmod 755 {} +
find "$stage/usr" -type f -exec chmod 644 {} +
chmod 755 "$stage/usr/games/tamberlo"

# dpkg-shlibdeps wants to run in a source tree: give it a minimal one.
mkdir -p "$work/src/debian"
printf 'Source: tamberlo\n\nPackage: tamberlo\nArchitecture: any\n' > "$work/src/debian/control"
depends="$(cd "$work/src" && dpkg-shlibdeps -O "$stage/usr/games/tamberlo" | sed -n 's/^shlibs:Depends=//p')"
[ -n "$depends" ] || { echo "package.sh: no dependencies found" >&2; exit 1; }

sed -e "s/@VERSION@/$version/" -e "s/@ARCH@/$arch/" -e "s/@DEPENDS@/$depends/" \
    -e "s/@SIZE@/$(du -sk --exclude=DEBIAN "$stage" | cut -f1)/" dist/debian/control > "$stage/DEBIAN/control"
(cd "$stage" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum) > "$stage/DEBIAN/md5sums"
chmod 644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb="$build/tamberlo_${version}_${arch}.deb"
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"
