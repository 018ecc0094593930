#!/usr/bin/env bash
# The browser build: installs what is missing (Emscripten, Node), builds the page and the
# command-line tool for Node into build-web/, then serves the page on http://127.0.0.1:8000.
#   bash scripts/web.sh          build, then serve (Ctrl+C stops)
#   bash scripts/web.sh build    build only
# Further arguments go to CMake (scripts/test.sh turns warnings into errors this way).
set -euo pipefail
cd "$(dirname "$0")/.."

mode=serve
if [[ ${1:-} == build ]]; then
  mode=build
  shift
fi

scripts/install_packages.sh --web

BUILD_DIR=${WEB_BUILD_DIR:-build-web}
# Debian's emcc runs its tools under the system Node, which finds acorn only here; Node's own
# fetch cannot read a file path, and the generated glue would use it to load its module.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
node=$(command -v node)
# Optimised for size: the page loads the module over the network (a fifth smaller gzipped than
# -O3, and a press still takes well under a millisecond).
emcmake cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$node;--no-experimental-fetch" "$@" >/dev/null
cmake --build "$BUILD_DIR" -j"$(nproc)" --target ceilcalc-cli ceilcalc_page ceilcalc_single_file

echo "web: the page is in $BUILD_DIR/page/, the same as one file in $BUILD_DIR/ceilcalc.html; the command-line tool: node --no-experimental-fetch $BUILD_DIR/src/cli/ceilcalc-cli.js --help"
if [[ $mode == build ]]; then exit 0; fi

port=${PORT:-8000}
echo "web: serving on http://127.0.0.1:$port/ (Ctrl+C stops)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$BUILD_DIR/page" "$port"
