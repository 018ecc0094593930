#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ and
# runs every test under them, the window's tests on the offscreen platform included. Any
# report (a bad read or write, undefined behaviour, a leak) fails the run, from a test
# program or from a program a test starts. Leaks inside system libraries we do not own are
# suppressed in scripts/lsan.supp, each with its reason.
# Needs what scripts/setup.sh installs. BUILD_DIR overrides the folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
BUILD_DIR=${BUILD_DIR:-build-asan}
jobs=${JOBS:-$(nproc)}

start=$SECONDS
# Debug: no optimiser hiding a fault, and the asserts are on.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCEILCALC_SANITIZE=ON \
  -DCEILCALC_BUILD_BENCH=OFF "$@"
# The build runs the resource generator, so it too is checked.
logs=$root/$BUILD_DIR/sanitizer-logs
rm -rf "$logs"
mkdir -p "$logs"
# An address or leak report fails its process and is written to a file there, so that one
# from a program whose exit status or stderr nobody looks at is still found below; the files
# are printed at the end. Undefined behaviour is reported on stderr (this runtime takes no log
# file for it) and ends the program with status 1. No strict_string_checks: libxkbcommon (the
# xcb platform's keymap) hands strndup names that are not zero-terminated, which is allowed,
# and the strict check reads past them.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
cmake --build "$BUILD_DIR" -j"$jobs"
built=$SECONDS
echo "sanitize: build took $((built - start)) s"

export CTEST_OUTPUT_ON_FAILURE=1
status=0
# Sanitized programs run several times slower: a longer timeout than the normal run's.
ctest --test-dir "$BUILD_DIR" -j"$jobs" --timeout 1200 || status=$?
echo "sanitize: tests took $((SECONDS - built)) s"

if compgen -G "$logs/*" >/dev/null; then
  echo "sanitize: sanitizer reports:"
  for f in "$logs"/*; do echo "== $f"; cat "$f"; done
  status=1
fi
if ((status)); then
  echo "sanitize: FAILED"
  exit "$status"
fi
echo "sanitize: no sanitizer report, every test passed"
