#!/usr/bin/env bash
# The Node build of ceilcalc-cli against the native one: the same command lines through both,
# stdout, stderr, exit status and any file written compared byte for byte.
# Usage: tests/web/cli_compare.sh NATIVE_CLI NODE_CLI_JS
set -uo pipefail

if (($# != 2)); then
  echo "usage: $0 NATIVE_CLI NODE_CLI_JS" >&2
  exit 2
fi
native=$(realpath "$1")
js=$(realpath "$2")
[[ -x $native ]] || { echo "cli_compare: no native tool at $1" >&2; exit 2; }
[[ -f $js ]] || { echo "cli_compare: no Node tool at $2" >&2; exit 2; }

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
# Both read the same (empty) configuration: no saved price list unless a case writes one.
export XDG_CONFIG_HOME=$T/config
mkdir -p "$T/config" "$T/out"

# Fixtures: a price list, a broken one, a project of three rooms, a broken project.
cat >"$T/prices.csv" <<'EOF'
key,unit,pack,reserve,price
sheet,sheet,1,5,450.00
main-profile,bar,1,0,210.50
guide-profile,bar,1,0,180.00
extension,piece,1,0,12.00
connector,piece,1,0,9.50
hanger,piece,1,10,14.00
screw25,pack,1000,0,650.00
screw9,pack,1000,0,520.00
anchor,pack,100,0,480.00
dowel-nail,pack,100,0,390.50
EOF
cat >"$T/prices-bad.csv" <<'EOF'
key,unit,pack,reserve,price
sheet,sheet,one,0,450.00
EOF
cat >"$T/flat.ceilcalc.json" <<'EOF'
{"format": "ceilcalc-project", "version": 1, "name": "Квартира", "rooms": [
  {"name": "Гостиная", "shape": "walls", "walls": [{"length": "6", "turn": "left"}, {"length": "2.5", "turn": "left"},
     {"length": "2.5", "turn": "right"}, {"length": "1.5", "turn": "left"}, {"length": "3.5", "turn": "left"},
     {"length": "4", "turn": "left"}], "frame": "reinforced", "base": "concrete", "distance": "near",
   "layout": {"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0}},
  {"name": "Кухня", "shape": "rectangle", "length": "3", "width": "2,5", "frame": "standard", "base": "wood",
   "distance": "far", "norms": {"sheet": "0,9"},
   "layout": {"mains": "along-width", "bar_mm": 4000, "hanger_spacing_mm": 900, "drop_mm": 250}},
  {"name": "Коридор", "shape": "corners", "corners": "0,0 1.2,0 1.2,4 0,4", "frame": "standard", "base": "none",
   "distance": "none", "layout": {"mains": "auto", "bar_mm": 3000, "hanger_spacing_mm": 0, "drop_mm": 0}}
]}
EOF
sed 's/"2.5", "turn": "right"/"0.2", "turn": "right"/' "$T/flat.ceilcalc.json" >"$T/bad.ceilcalc.json"
printf '{"format": "ceilcalc-project",\n  "version": 1,}' >"$T/broken.ceilcalc.json"

long=123456789012345678901234567890123456789012345678901234567890
L="0,0 6,0 6,2.5 3.5,2.5 3.5,4 0,4"

cases=0
differences=0

# Runs one tool with the case's arguments; keeps stdout, stderr, status and the files written.
run_one() {
  local tag=$1
  shift
  rm -rf "$T/out" && mkdir -p "$T/out"
  if [[ $tag == node ]]; then
    (cd "$T" && node --no-experimental-fetch "$js" "$@" >"$T/$tag.stdout" 2>"$T/$tag.stderr")
  else
    (cd "$T" && "$native" "$@" >"$T/$tag.stdout" 2>"$T/$tag.stderr")
  fi
  echo $? >"$T/$tag.status"
  rm -rf "$T/$tag.files" && mv "$T/out" "$T/$tag.files"
}

# same ARGS...: both tools agree on these arguments.
same() {
  cases=$((cases + 1))
  run_one native "$@"
  run_one node "$@"
  local what bad=""
  for what in status stdout stderr; do
    cmp -s "$T/native.$what" "$T/node.$what" || bad+=" $what"
  done
  diff -r "$T/native.files" "$T/node.files" >/dev/null 2>&1 || bad+=" files"
  if [[ -n $bad ]]; then
    differences=$((differences + 1))
    printf 'DIFFERENT (%s):' "${bad# }"
    printf ' %q' "$@"
    printf '\n'
    for what in status stdout stderr; do
      if ! cmp -s "$T/native.$what" "$T/node.$what"; then
        echo "  -- $what (< native, > node):"
        diff "$T/native.$what" "$T/node.$what" | head -n 12 | sed 's/^/  /'
      fi
    done
    diff -r "$T/native.files" "$T/node.files" 2>&1 | head -n 12 | sed 's/^/  /'
  fi
}

room=(--distance near --material concrete)

# What a field accepts, from a paste: the decimal comma, blanks and line breaks around,
# exponents, signs, letters, zero, long numbers and digits beyond double's.
for text in "4,2" " 4.2 " $'\t5\n' "1e3" "1E3" "abc" "-5" "+5" "0" "0.0" "" "." "4." ".5" "4,2,1" "1.2.3" \
  "1 000" "0x10" "inf" "nan" "5е" "٣" "$long" "$long.5" "12.345678901234567" "0.000001" "99999999" \
  "3,999999999999999999"; do
  same --length "$text" --width 4 "${room[@]}"
  same --length 5 --width "$text" "${room[@]}" --format json
done
# A later text over an earlier one, and a refused text keeping the earlier.
same --length 5 --length 6 --width 4 "${room[@]}"
same --length 5 --length abc --width 4 "${room[@]}"
same --length=7,25 --width=3,5 "${room[@]}" --format csv

# Both frames, every base material and distance.
for frame in standard reinforced; do
  for material in none concrete wood; do
    for distance in none near far; do
      same --length 5,5 --width 4,2 --frame "$frame" --material "$material" --distance "$distance" --format json
    done
  done
done
same --length 5 --width 4 --frame reinforced --frame standard --distance far
same --length 5 --width 4 --frame round
same --length 5 --width 4 --material glass
same --length 5 --width 4 --distance 120

# The norm fields: accepted and refused texts, a click on a frame reloading its norm set.
for norm in "sheet=1,2" "main-profile=3.5" "anchor=0" "hanger=abc" "screw25= 30 " "dowel-nail=-1" \
  "connector=$long" "guide-profile=1.2.3" "extension=0,75"; do
  same --length 6 --width 4 "${room[@]}" --norm "$norm"
done
same --length 6 --width 4 "${room[@]}" --norm sheet=2 --frame reinforced --format json
same --length 6 --width 4 "${room[@]}" --frame reinforced --norm sheet=2 --format json
same --length 6 --width 4 --norm wallpaper=1
same --length 6 --width 4 --norm sheet

# The layout and its settings, a room it refuses, a large room.
same --length 5 --width 4 "${room[@]}" --layout
for mains in auto along-length along-width sideways; do
  same --length 7,3 --width 4,1 "${room[@]}" --mains "$mains"
done
for bar in 3000 4000 3500 x; do
  same --length 7,3 --width 4,1 "${room[@]}" --bar "$bar" --format json
done
for spacing in 300 1200 299 1201 abc; do
  same --length 7,3 --width 4,1 "${room[@]}" --frame reinforced --hanger-spacing "$spacing"
done
for drop in 0 120 500 100000 -1; do
  same --length 5 --width 4 "${room[@]}" --drop "$drop" --format csv
done
same --length 0,2 --width 4 "${room[@]}" --layout
same --length 0 --width 4 "${room[@]}" --layout --format json
same --length 25 --width 18,5 "${room[@]}" --frame reinforced --mains along-width --bar 4000 --format json
same --length 10 --width 10 "${room[@]}" --layout --format csv

# Output formats.
for format in table json csv xml; do
  same --length 5,5 --width 4,2 "${room[@]}" --format "$format"
  same --length 5,5 --width 4,2 "${room[@]}" --layout --format "$format"
done

# Prices: a list, a bad list, a missing one, reserves, buying by norm or layout.
same --length 5 --width 4 "${room[@]}" --prices "$T/prices.csv"
same --length 5 --width 4 "${room[@]}" --prices "$T/prices.csv" --layout --format json
same --length 5 --width 4 "${room[@]}" --prices "$T/prices.csv" --buy-from norm --format csv
same --length 5 --width 4 "${room[@]}" --prices "$T/prices.csv" --buy-from layout
same --length 5 --width 4 "${room[@]}" --prices "$T/prices-bad.csv"
same --length 5 --width 4 "${room[@]}" --prices "$T/no-such.csv"
same --length 5 --width 4 "${room[@]}" --no-prices --reserve sheet=10 --reserve anchor=2,5 --format json
same --length 5 --width 4 "${room[@]}" --reserve sheet=101
same --length 5 --width 4 "${room[@]}" --reserve sheet=1.234
same --length 5 --width 4 "${room[@]}" --buy-from store

# A room of any outline, named; outlines refused; options that cannot go with it.
same --outline "$L" "${room[@]}" --name Гостиная --no-prices
same --outline "$L" "${room[@]}" --frame reinforced --no-prices --format json
same --outline "$L" --distance far --prices "$T/prices.csv" --layout --format csv
same --outline "0,0 4.5,0 4.5,4 4,4 4,4.5 0,4.5" "${room[@]}" --no-prices
same --outline "0,0 6,0 6,4 0,4.1" "${room[@]}" --no-prices
same --outline "0,0 6,0 6,4" "${room[@]}" --no-prices
same --outline "0,0 6;0 6,4 0,4" "${room[@]}" --no-prices
same --outline "$L" --length 5
same --outline ""
same --length 5 --width 4 --name Кухня

# Projects: a whole job, its formats, a refused room, a broken file, a missing one.
same --project "$T/flat.ceilcalc.json" --no-prices
same --project "$T/flat.ceilcalc.json" --no-prices --layout --format json
same --project "$T/flat.ceilcalc.json" --prices "$T/prices.csv" --format csv
same --project "$T/flat.ceilcalc.json" --prices "$T/prices.csv" --buy-from norm
same --project "$T/bad.ceilcalc.json" --no-prices
same --project "$T/broken.ceilcalc.json" --no-prices
same --project "$T/no-such.ceilcalc.json" --no-prices
same --project "$T/flat.ceilcalc.json" --length 5

# A room saved as a project file (the file compared too).
same --length 5,5 --width 4 "${room[@]}" --norm sheet=1,1 --save-project "$T/out/room.ceilcalc.json" --no-prices
same --outline "$L" "${room[@]}" --name Зал --save-project "$T/out/hall.ceilcalc.json" --no-prices --format json
same --length 5 --width 4 --save-project "$T/out/no/such/dir/x.ceilcalc.json" --no-prices

# A saved price list of the window, read by both.
mkdir -p "$T/config/ceilcalc" && cp "$T/prices.csv" "$T/config/ceilcalc/prices.csv"
same --length 5 --width 4 "${room[@]}"
same --length 5 --width 4 "${room[@]}" --no-prices
rm -rf "$T/config/ceilcalc"

# The command line itself.
same --help
same --version
same
same --colour red
same --length
same --layout --length 3 --width 3 --distance near --plan "$T/out/plan.txt"

# The one difference by design: the Node build draws no plans.
cases=$((cases + 1))
rm -rf "$T/out" && mkdir -p "$T/out"
(cd "$T" && node --no-experimental-fetch "$js" --length 5 --width 4 --distance near --plan "$T/out/p.svg" \
  >"$T/node.stdout" 2>"$T/node.stderr")
status=$?
if [[ $status != 1 || $(cat "$T/node.stderr") != "ceilcalc-cli: this build draws no plans" || -e $T/out/p.svg ]]; then
  differences=$((differences + 1))
  echo "DIFFERENT: the Node build's --plan: status $status, stderr: $(cat "$T/node.stderr")"
fi

if ((differences)); then
  echo "$cases cases, $differences different"
  exit 1
fi
echo "$cases cases, all identical"
