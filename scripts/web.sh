#!/usr/bin/env bash
# Builds the browser version into build-web/www and says how to serve it.
# The generators run natively (build-web/host, or the desktop build folder
# named by TAMBERLO_CONTENT_DIR); Emscripten compiles the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --web
jobs="$(nproc)"
# Debian's Emscripten finds its JavaScript tools (acorn) among Debian's node modules.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

content="${TAMBERLO_CONTENT_DIR:-build-web/host}"
if [ -z "${TAMBERLO_CONTENT_DIR:-}" ]; then
  cmake -S . -B "$content" -DCMAKE_BUILD_TYPE=Release -DTAMBERLO_TESTS=OFF
fi
cmake --build "$content" -j"$jobs" --target game_content
content="$(cd "$content" && pwd)"

emcmake cmake -S . -B build-web/wasm -DCMAKE_BUILD_TYPE=Release -DTAMBERLO_CONTENT_DIR="$content"
cmake --build build-web/wasm -j"$jobs"
rm -rf build-web/www
cp -r build-web/wasm/www build-web/www

echo
echo "The page is in build-web/www. To play, serve it and open it in a browser:"
echo "    python3 -m http.server 8000 --bind 127.0.0.1 --directory build-web/www"
echo "    then open http://127.0.0.1:8000/"
