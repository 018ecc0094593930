#!/usr/bin/env bash
# Every option that ceilcalc-cli's help names is documented in both manual pages and offered
# by the bash completion, and the manual pages render without a groff warning.
# Usage: documented_options_test.sh CLI MAN_DIR COMPLETION_FILE
# (MAN_DIR holds the configured pages: man1-less names, ru/ beside them.)
set -u
cli=$1 man_dir=$2 completion=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

options=$("$cli" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
[[ -n $options ]] || { echo "FAIL: no option found in the help"; exit 1; }
for option in $options; do
  roff=${option//-/\\-}
  for page in "$man_dir/ceilcalc-cli.1" "$man_dir/ru/ceilcalc-cli.1"; do
    grep -qF -- "$roff" "$page" || fail "$option is not in $page"
  done
  grep -qE -- "(^|[ '])$option( |'|\)|$)" "$completion" || fail "$option is not offered by the completion"
done

if command -v man >/dev/null; then
  for page in "$man_dir"/*.1 "$man_dir"/ru/*.1; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "$page: $warnings"
  done
else
  echo "man is not installed: the pages are not rendered"
fi
((failures == 0)) || exit 1
echo "$(wc -w <<<"$options") options documented and completed"
