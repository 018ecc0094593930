#!/usr/bin/env bash
# The browser build's tests: builds build-web/, then compares its Node command-line tool with
# the native one byte for byte, drives the page in headless Chromium against the native tool's
# results, and runs the plan viewer's and the print view's own tests. Needs the native tool (build/src/cli/ceilcalc-cli): builds it when missing.
# Arguments go to CMake (scripts/test.sh turns warnings into errors this way).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install_packages.sh --web
bash scripts/web.sh build "$@"

cli=build/src/cli/ceilcalc-cli
if [[ ! -x $cli ]]; then
  if [[ -f build/build.ninja ]]; then
    cmake --build build --target ceilcalc-cli -j2
  else
    scripts/setup.sh "$@"
  fi
fi

(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)

failed=()
echo "== the Node build of ceilcalc-cli against the native one =="
bash tests/web/cli_compare.sh "$cli" build-web/src/cli/ceilcalc-cli.js || failed+=("cli_compare")
echo "== the page in headless Chromium =="
/usr/bin/python3 tests/web/browser_test.py "$cli" || failed+=("browser_test")
echo "== the plan viewer in headless Chromium, on the native tool's plans =="
/usr/bin/python3 tests/web/plan_viewer_test.py "$cli" || failed+=("plan_viewer_test")
echo "== the print view's cells against the tool's texts =="
node tests/web/print_cells_test.mjs "$cli" || failed+=("print_cells_test")

if ((${#failed[@]})); then
  echo "web tests: FAILED: ${failed[*]}"
  exit 1
fi
echo "web tests: all passed"
