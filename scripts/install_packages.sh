#!/usr/bin/env bash
# Installs the Debian 12 packages ceilcalc needs to build, run and test, only those missing.
# Needs root (or sudo) when something is missing. Used by setup.sh and fuzz.sh.
# With --web, also what the browser build and its tests need (scripts/web.sh, scripts/web_test.sh).
set -euo pipefail

PACKAGES=(
  # build
  cmake ninja-build g++ pkg-config libgtest-dev libbenchmark-dev
  # the window
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-multimedia-dev libpulse-dev libgl-dev fonts-liberation
  # Qt's own dialogs and buttons in Russian
  qt6-translations-l10n
  # tests of the window and of the desktop entry
  xvfb xauth xdotool desktop-file-utils
  # the end-to-end run under Xvfb looks at the window through screenshots (import, compare)
  imagemagick
  # reading back the text of the estimate's PDF
  poppler-utils
  # the window read through the accessibility bus (tests/ui/atspi)
  dbus-daemon dbus-bin at-spi2-core python3 python3-gi gir1.2-atspi-2.0
  # the memory check of the window (scripts/memcheck.sh)
  valgrind
  # fuzzing (scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # the Debian package and its check (scripts/package.sh, scripts/package_check.sh): CPack
  # finds the dependencies with dpkg-shlibdeps and the programs with file
  dpkg-dev file lintian appstream man-db bash-completion
)
if [[ ${1:-} == --web ]]; then
  PACKAGES+=(
    # the WebAssembly build (emcc, its CMake toolchain) and Node for its command-line tool
    emscripten nodejs
    # the page's scripts bundled into its one-file form (build-web/ceilcalc.html)
    esbuild
    # the page checked in a real browser: headless Chromium driven from Python
    chromium chromium-driver python3-selenium
    # the page's files measured gzipped by the benchmark script
    gzip
  )
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  echo "packages: installing ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

