#!/usr/bin/env bash
# Installs what ceilcalc needs to build, run and test on Debian 12, then configures and
# builds it into build/. Installs only what is missing; needs root (or sudo) for that.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_packages.sh

BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@"
cmake --build "$BUILD_DIR" -j"$(nproc)"
