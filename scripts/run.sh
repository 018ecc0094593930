#!/usr/bin/env bash
# Sets up, builds and starts the ceilcalc window. Without a display it says so and shows
# how to use the command-line tool instead.
# It builds only the two programs it runs (the window and ceilcalc-cli), not the tests,
# benchmarks and fuzzers: that is what makes a first start take minutes rather than a
# quarter of an hour. The folder and its configuration are scripts/setup.sh's, so
# scripts/test.sh and scripts/package.sh go on from this build and only add the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
started=$SECONDS
scripts/install_packages.sh >&2
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >&2
echo "ceilcalc: building the window and the command-line tool (a first build takes about" \
  "3 minutes on a quiet 2-core machine, 10-13 with other builds beside it)…" >&2
# Ninja's [n/N] progress goes to the terminal (stderr, so a caller's stdout gets only the
# program's own output).
cmake --build "$BUILD_DIR" -j"$(nproc)" --target ceilcalc ceilcalc-cli >&2
took=$((SECONDS - started))
echo "ceilcalc: set up and built in $((took / 60)) min $((took % 60)) s" >&2
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$BUILD_DIR"/src/ui/ceilcalc "$@"
fi
cat <<'MSG'
ceilcalc: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window
cannot open. Start this command from a desktop session to get the window.

The same calculator runs on the command line:

  build/src/cli/ceilcalc-cli --length 5 --width 4 --distance near
  build/src/cli/ceilcalc-cli --length 4.2 --width 3.6 --frame reinforced --format json

Its usage:
MSG
"$BUILD_DIR"/src/cli/ceilcalc-cli --help
