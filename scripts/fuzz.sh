#!/usr/bin/env bash
# Builds the libFuzzer targets with Clang into build-fuzz/ and runs each for a bounded time
# (FUZZ_SECONDS, 30 by default) on a copy of its seed corpus in a temporary folder, so the
# repository is never written to. Fails if any target finds a fault; the failing input is
# kept in the temporary folder, whose path is printed. Arguments are passed to cmake.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET=${FUZZ_SECONDS:-30}
TARGETS=(number edit cli wav prices project)

# The packages setup.sh installs (Clang and its runtime among them); nothing of build/ is touched.
scripts/install_packages.sh

# Its own folder: every library in it is built by Clang with the fuzzer's instrumentation.
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCEILCALC_FUZZ=ON \
  -DCEILCALC_BUILD_UI=OFF -DCEILCALC_BUILD_TESTS=OFF -DCEILCALC_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target ceilcalc_fuzz ceilcalc_resources

work=$(mktemp -d "${TMPDIR:-/tmp}/ceilcalc-fuzz.XXXXXX")
failed=()
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for t in "${TARGETS[@]}"; do
  corpus="$work/$t/corpus"
  mkdir -p "$corpus" "$work/$t/found"
  if [[ -d fuzz/corpus/$t ]]; then cp fuzz/corpus/"$t"/* "$corpus"/; fi
  # The built-in sounds are generated, not committed: they seed the reader from the build.
  if [[ $t == wav ]]; then cp build-fuzz/resources-gen/WAVE* "$corpus"/; fi
  log="$work/$t/log"
  # -timeout: an input that takes seconds is a loop that does not end.
  if build-fuzz/fuzz/fuzz_"$t" -max_total_time="$SECONDS_PER_TARGET" -timeout=10 -print_final_stats=1 \
       -artifact_prefix="$work/$t/found/" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n1)
    echo "fuzz: $t: ${runs:-?} executions in ${SECONDS_PER_TARGET} s, no fault"
  else
    echo "fuzz: $t: FAULT; the log and the input are in $work/$t" >&2
    tail -n 40 "$log" >&2
    failed+=("$t")
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: faults in: ${failed[*]} (kept in $work)" >&2
  exit 1
fi
rm -rf "$work"
