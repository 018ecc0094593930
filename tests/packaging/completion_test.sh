#!/usr/bin/env bash
# The bash completion of ceilcalc-cli: what it offers after each kind of word.
# Usage: completion_test.sh COMPLETION_FILE. Exits 77 (skipped) without bash-completion.
set -u
completion=$1
framework=/usr/share/bash-completion/bash_completion
[[ -r $framework ]] || { echo "bash-completion is not installed"; exit 77; }
source "$framework"
source "$completion"
# compopt works only inside a completion that bash itself started.
compopt() { :; }

failures=0
# check LINE EXPECTED: complete LINE (the cursor at its end) and compare the offers, sorted.
check() {
  local line=$1 expected=$2
  COMP_LINE=$line
  COMP_POINT=${#line}
  read -ra COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _ceilcalc_cli ceilcalc-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local got
  got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//')
  if [[ $got != "$expected" ]]; then
    echo "FAIL: '$line' offers '$got', expected '$expected'"
    failures=$((failures + 1))
  fi
}

check 'ceilcalc-cli --fr' '--frame'
check 'ceilcalc-cli --length 4 --h' '--hanger-spacing --help'
check 'ceilcalc-cli --frame ' 'reinforced standard'
check 'ceilcalc-cli --material c' 'concrete'
check 'ceilcalc-cli --distance ' 'far near none'
check 'ceilcalc-cli --mains along-' 'along-length along-width'
check 'ceilcalc-cli --mains ' 'along-length along-width auto'
check 'ceilcalc-cli --drop ' ''
check 'ceilcalc-cli --d' '--distance --drop'
check 'ceilcalc-cli --bar ' '3000 4000'
check 'ceilcalc-cli --format ' 'csv json table'
check 'ceilcalc-cli --format=j' 'json'
check 'ceilcalc-cli --norm s' 'screw25= screw9= sheet='
check 'ceilcalc-cli --norm sheet=' ''
check 'ceilcalc-cli --length ' ''
check 'ceilcalc-cli --layout --m' '--mains --material'
check 'ceilcalc-cli --buy-from ' 'layout norm'
check 'ceilcalc-cli --reserve screw' 'screw25= screw9='
check 'ceilcalc-cli --n' '--name --no-prices --norm'
check 'ceilcalc-cli --outline ' ''
check 'ceilcalc-cli ' "$(printf '%s\n' --bar --buy-from --distance --drop --estimate --format --frame --hanger-spacing \
  --help --layout --length --mains --material --name --no-prices --norm --outline --plan --prices --project --reserve \
  --save-project --version --width |
  sort | tr '\n' ' ' | sed 's/ $//')"

((failures == 0)) || exit 1
echo "completion offers checked"
