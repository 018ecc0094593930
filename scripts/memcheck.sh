#!/usr/bin/env bash
# Runs the built programs under valgrind's memcheck on the offscreen platform, without a sound
# server: the real window started, painted and closed through its normal close path; the
# window's tests that type into the widgets, press "Расчёт!" and start and end the program;
# the command-line tool through a calculation. Fails on any invalid read or write, any use of
# an uninitialised value, and any definite leak. Leaks of system libraries we do not own are
# suppressed in scripts/valgrind.supp, each with its reason.
# Needs a build (scripts/setup.sh makes build/; BUILD_DIR overrides the folder).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
BUILD_DIR=${BUILD_DIR:-build}
command -v valgrind >/dev/null || { echo "memcheck: valgrind is not installed (scripts/setup.sh installs it)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 700 "$work"
# A private runtime folder and a sound server that does not exist, as in the tests, and none
# of the caller's display or buses.
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$work PULSE_SERVER=unix:$work/no-sound-server
# Qt compiles regular expressions (the file dialog's name filters) to machine code that memcheck
# cannot follow: it reports a branch on "uninitialised" values at an unnamed address. Qt's
# interpreter runs the same expressions, so the check loses nothing.
export QT_ENABLE_REGEXP_JIT=0
unset DISPLAY WAYLAND_DISPLAY XAUTHORITY DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
unset CEILCALC_QUIT_AFTER_SHOW

check() {  # check NAME PROGRAM [ARGS...]
  local name=$1; shift
  local t0=$SECONDS
  if valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --show-leak-kinds=definite \
      --errors-for-leak-kinds=definite --num-callers=40 \
      --suppressions="$root/scripts/valgrind.supp" --log-file="$work/$name.log" \
      "$@" >"$work/$name.out" 2>&1; then
    echo "memcheck: $name: clean ($((SECONDS - t0)) s)"
  else
    echo "memcheck: $name: FAILED ($((SECONDS - t0)) s)"
    cat "$work/$name.out" "$work/$name.log"
    touch "$work/failed"  # also from a check run in the background
  fi
}

start=$SECONDS
CEILCALC_QUIT_AFTER_SHOW=1 check window "$BUILD_DIR/src/ui/ceilcalc"
check cli "$BUILD_DIR/src/cli/ceilcalc-cli" --frame reinforced --material wood --distance far \
  --length 4.2 --width 3.6 --norm screw9=2,5 --format json
# The random-action stress test is cut to a tenth here: under valgrind an action costs some
# sixty times more (10000 take about 50 s), and that many still walk every path of the window.
# The window's tests are the longest run under valgrind: split into one shard per core, run side
# by side (each test runs in exactly one shard).
shards=$(nproc)
# Left out: the job PDF's money read back through pdftotext (a child process, whose start
# valgrind reports inside Qt's own process code); the same PDF code runs here in
# TheEstimateOfSeveralRoomsIsTheJobsAndOfOneRoomAsBefore, and that test under the sanitizers.
for ((i = 0; i < shards; ++i)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i CEILCALC_STRESS_ACTIONS=${CEILCALC_STRESS_ACTIONS:-10000} \
    GTEST_FILTER='-*TheJobsPdfIsPricedAsTheTotalsTab*' \
    check "ui_tests-$((i + 1))-of-$shards" "$BUILD_DIR/tests/ui/ui_tests" &
done
wait
echo "memcheck: took $((SECONDS - start)) s"
if [[ -e $work/failed ]]; then
  echo "memcheck: FAILED"
  exit 1
fi
echo "memcheck: no invalid access, no definite leak"
