#!/usr/bin/env bash
# Builds the Debian package of ceilcalc: installs what is missing, brings the Release build in
# build/ up to date (only what changed is rebuilt), then CPack writes
# build/ceilcalc_VERSION_ARCH.deb and this script prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
scripts/setup.sh
rm -f "$BUILD_DIR"/ceilcalc_*.deb
(cd "$BUILD_DIR" && cpack -G DEB) >&2
ls "$BUILD_DIR"/ceilcalc_*.deb
