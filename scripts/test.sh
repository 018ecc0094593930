#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build (hardware 64-bit-significand
# arithmetic where the compiler has it), the browser build (the page and the command-line tool in
# WebAssembly, checked against the native tool and in headless Chromium), the Debian package
# installed, checked and purged (needs root), then the core again on the software arithmetic,
# everything under the sanitizers, the window under valgrind, and a bounded fuzzing run.
# Every build it configures turns compiler warnings into errors.
set -euo pipefail
cd "$(dirname "$0")/.."
werror=-DCEILCALC_WARNINGS_AS_ERRORS=ON
scripts/install_packages.sh --web  # the browser build's packages too, in one apt-get run
scripts/setup.sh "$werror"
export CTEST_OUTPUT_ON_FAILURE=1
ctest --test-dir build -j"$(nproc)" --timeout 600

# The browser build before the package: the package takes its one-file page from build-web/,
# which is then already built with the same options.
echo "== the browser build: the command-line tool under Node against the native one, the page in headless Chromium =="
bash scripts/web_test.sh "$werror"

echo "== the Debian package: built, installed over an older version, checked, purged =="
bash scripts/package_check.sh

echo "== the core on the software arithmetic =="
cmake -S . -B build-soft -G Ninja -DCMAKE_BUILD_TYPE=Release -DCEILCALC_SOFT_EXTENDED=ON \
  -DCEILCALC_BUILD_UI=OFF -DCEILCALC_BUILD_BENCH=OFF "$werror"
cmake --build build-soft -j"$(nproc)"
ctest --test-dir build-soft -j"$(nproc)" --timeout 600

echo "== every test under AddressSanitizer and UndefinedBehaviorSanitizer =="
bash scripts/sanitize.sh "$werror"

echo "== the window and the command-line tool under valgrind's memcheck =="
bash scripts/memcheck.sh

echo "== fuzzing: number conversions, the real-mode edit, the command line, the WAV reader, the price list, the project file =="
bash scripts/fuzz.sh "$werror"
