#!/usr/bin/env bash
# Every option that ceilcalc-cli's help names has an entry of its own in both manual pages and
# is offered by the bash completion, and the manual pages render without a groff warning.
# Usage: documented_options_test.sh CLI MAN_DIR COMPLETION_FILE
# (MAN_DIR holds the configured pages, the Russian ones in ru/.)
set -u
cli=$1 man_dir=$2 completion=$3
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

options=$("$cli" --help | grep -o -- '--[a-z][a-z0-9-]*' | sort -u)
[[ -n $options ]] || { echo "FAIL: no option found in the help"; exit 1; }

# The head line of each .TP item: the options that the page describes.
items() { grep -A1 '^\.TP' "$1" | grep -E '^\.(B|BI|BR) ' | grep -o -- '\\-\\-[a-z][a-z0-9-]*' | sed 's/\\//g'; }
for page in "$man_dir/ceilcalc-cli.1" "$man_dir/ru/ceilcalc-cli.1"; do
  described=$(items "$page" | sort -u)
  for option in $options; do
    grep -qx -- "$option" <<<"$described" || fail "$option has no entry in $page"
  done
done

framework=/usr/share/bash-completion/bash_completion
if [[ -r $framework ]]; then
  offered=$(
    source "$framework"
    source "$completion"
    COMP_WORDS=(ceilcalc-cli "") COMP_CWORD=1 COMP_LINE="ceilcalc-cli " COMP_POINT=13
    _ceilcalc_cli ceilcalc-cli "" ceilcalc-cli
    printf '%s\n' "${COMPREPLY[@]}"
  )
  for option in $options; do
    grep -qx -- "$option" <<<"$offered" || fail "the completion does not offer $option"
  done
else
  echo "bash-completion is not installed: the completion is not checked"
fi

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
