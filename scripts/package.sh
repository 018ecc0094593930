#!/usr/bin/env bash
# Builds the Debian package of ceilcalc: installs what is missing, brings the browser build in
# build-web/ (for its one-file page) and the Release build in build/ up to date (only what
# changed is rebuilt), then CPack writes
# build/ceilcalc_VERSION_ARCH.deb and this script prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
# The calculator as one web page goes into the package too (share/ceilcalc/ceilcalc.html): the
# browser build brings it up to date first, which costs nothing where the web tests have built it.
bash scripts/web.sh build >&2
scripts/setup.sh "-DCEILCALC_SINGLE_PAGE=$PWD/${WEB_BUILD_DIR:-build-web}/ceilcalc.html"
rm -f "$BUILD_DIR"/ceilcalc_*.deb
(cd "$BUILD_DIR" && cpack -G DEB) >&2
ls "$BUILD_DIR"/ceilcalc_*.deb
