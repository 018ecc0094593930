#!/usr/bin/env bash
# Sets up, builds and starts the ceilcalc window. Without a display it says so and shows
# how to use the command-line tool instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh >&2
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/src/ui/ceilcalc "$@"
fi
cat <<'MSG'
ceilcalc: there is no display here (neither DISPLAY nor WAYLAND_DISPLAY is set), so the window
cannot open. Start this command from a desktop session to get the window.

The same calculator runs on the command line:

  build/src/cli/ceilcalc-cli --length 5 --width 4 --distance near
  build/src/cli/ceilcalc-cli --length 4.2 --width 3.6 --frame reinforced --format json

Its usage:
MSG
build/src/cli/ceilcalc-cli --help
