#!/usr/bin/env bash
# The window as a screen reader reads it through the real accessibility bus: after a
# calculation every result label tells what it counts and the number it shows, and announces
# the change; the frame radios are radio buttons with their checked state in one named group.
# Usage: atspi_test.sh CEILCALC      Exit 77 (skipped) only where the bus cannot start.
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1
case ${2:-} in
  --inside) ;;
  *)
    bash "$here/../x_session.sh" -a -- bash "$0" "$program" --inside
    status=$?
    [ $status = 125 ] && { echo "SKIP: the accessibility session could not start"; exit 77; }
    exit $status
    ;;
esac

# Inside the session: DISPLAY, the session bus and the accessibility bus are ours.
. "$here/../poll.sh"
py=/usr/bin/python3
work=$(mktemp -d)
app_pid="" listener_pid=""
cleanup() {
    [ -n "$listener_pid" ] && kill "$listener_pid" 2>/dev/null
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $1"
    [ -n "${2:-}" ] && echo "$2"
    [ -s "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" | tail -n 20
    exit 1
}
dump() { "$py" "$here/atspi_dump.py" --pid "$app_pid" --showing-only "$@"; }

export QT_QPA_PLATFORM=xcb
unset CEILCALC_QUIT_AFTER_SHOW
"$program" >"$work/app.log" 2>&1 &
app_pid=$!
dump --wait-for-app 20 >"$work/start.json" || fail "the program did not appear on the accessibility bus"
# The listener runs until it is stopped below, however slow this machine is today.
"$py" "$here/atspi_events.py" --pid "$app_pid" --seconds 3600 >"$work/events.jsonl" 2>"$work/events.err" &
listener_pid=$!
poll_until 20 grep -qs '"ready"' "$work/events.jsonl" || fail "the event listener did not start: $(cat "$work/events.err")"

# Type the dimensions as a user does (client coordinates from the control table).
find_window() { window=$(xdotool search --onlyvisible --name 'Калькулятор потолка П113' 2>/dev/null | head -n1); [ -n "$window" ]; }
poll_until 20 find_window || fail "the window is not found"
# The X server hands the click to the program before the keys typed after it, so the field
# has the focus when they come; what the program made of them is polled below.
click_at() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; }
timeout 20 xdotool windowfocus --sync "$window" 2>/dev/null || true
# dump_until FILE PATTERN: dumps into FILE until a line matches PATTERN (a slow build, e.g.
# under the sanitizers, takes its time over the keys and clicks), for up to 30 s.
dumped() { dump >"$1" && grep -q -- "$2" "$1"; }
dump_until() {
    poll_until 30 dumped "$1" "$2" || fail "no object matched $2 within 30 s; the last dump follows" "$(cat "$1")"
}
click_at 344 88 && xdotool type --delay 30 "4.2"     # LengthEdit
click_at 344 118 && xdotool type --delay 30 "3.6"    # WidthEdit
dump_until "$work/typed.json" '"name": "Ширина".*"text": "3.6"'
dump --press "Расчёт!" --settle 0 >/dev/null || fail "pressing Расчёт! through the bus failed"
dump_until "$work/calculated.json" '"text": "15.12"'
click_at 495 148                                      # ReinforcedFrameRadio
dump_until "$work/reinforced.json" '"name": "600x500 мм.".*"checked"'
# The announcements reach the listener after the objects changed: wait until the three that
# are checked below have come (or 20 s have passed: the check then tells which one is missing).
announced() {
    grep -q '"object:property-change:accessible-name".*"name": "Лист гипсокартонный 1200x2500x12,5 мм.: 6"' "$work/events.jsonl" &&
    grep -q '"object:text-changed:insert.*"data": "15.12"' "$work/events.jsonl" &&
    grep -q '"object:state-changed:checked".*"name": "600x500 мм.", "detail1": 1' "$work/events.jsonl"
}
poll_until 20 announced
kill "$listener_pid" 2>/dev/null; wait "$listener_pid" 2>/dev/null; listener_pid=""

"$py" - "$work" <<'PY'
import json, sys
work = sys.argv[1]
def objects(name):
    with open(f"{work}/{name}") as f:
        return json.load(f)["objects"]
calculated, reinforced = objects("calculated.json"), objects("reinforced.json")
events = [json.loads(line) for line in open(f"{work}/events.jsonl") if '"ready"' not in line]
problems = []
def check(ok, what):
    if not ok:
        problems.append(what)

def show(o):
    keep = {k: o[k] for k in ("path", "role", "name", "text", "states")}
    print("  " + json.dumps(keep, ensure_ascii=False))

# The quantity labels stand at x 410 of the window above the perimeter's line (y 495); each is
# named "<row>: <number>".
quantities = [o for o in calculated if o["role"] == "label" and o["rel"] and o["rel"][0] == 410 and o["rel"][1] < 480]
print("quantity labels after 4.2 x 3.6 and Расчёт!:")
for o in quantities:
    show(o)
check(len(quantities) == 10, f"{len(quantities)} quantity labels, expected 10")
for o in quantities:
    row, _, number = o["name"].rpartition(": ")
    check(row and number == o["text"] and number.isdigit(), f"quantity label {o['name']!r} / {o['text']!r}")
names = {o["name"] for o in calculated}
for expected in ("Лист гипсокартонный 1200x2500x12,5 мм.: 6", "Площадь: 15.12", "Периметр: 15.6"):
    check(expected in names, f"no object named {expected!r}")

def radios(objs):
    return [o for o in objs if o["role"] == "radio button"]
print("frame radios after the calculation, then after a click on 600x500 мм.:")
for o in [o for o in calculated if o["role"] == "panel"] + radios(calculated) + radios(reinforced):
    show(o)
check(not [o for o in calculated + reinforced if o["role"] == "check box"], "an object is still a check box")
for objs, checked in ((calculated, "1200x500 мм."), (reinforced, "600x500 мм.")):
    rs = radios(objs)
    check([o["name"] for o in rs] == ["1200x500 мм.", "600x500 мм."], f"radio buttons {[o['name'] for o in rs]}")
    check([o["name"] for o in rs if "checked" in o["states"]] == [checked], f"checked: {[o['name'] for o in rs if 'checked' in o['states']]}")
    for o in rs:
        parent = next((p for p in objs if p["path"] == o["path"].rpartition("/")[0]), None)
        check(parent is not None and parent["role"] == "panel" and parent["name"] == "Размер ячейки каркаса",
              f"the group of {o['name']!r} is {parent and (parent['role'], parent['name'])}")

# What a screen reader hears: the changes as changes of those objects.
print("announced:")
for e in events:
    if e["role"] in ("label", "radio button") and any(s in (e["name"] or "") for s in ("Лист гипсокартонный", "Площадь", "x500")):
        print("  " + json.dumps(e, ensure_ascii=False))
check(any(e["type"] == "object:property-change:accessible-name" and e["name"] == "Лист гипсокартонный 1200x2500x12,5 мм.: 6"
          for e in events), "no name change of the sheet quantity label")
check(any(e["type"].startswith("object:text-changed:insert") and e["data"] == "15.12" for e in events),
      "no text change of the area label")
check(any(e["type"] == "object:state-changed:checked" and e["name"] == "600x500 мм." and e["detail1"] == 1 for e in events),
      "no checked-state change of 600x500 мм.")
for p in problems:
    print("FAIL: " + p)
sys.exit(1 if problems else 0)
PY
status=$?
[ $status = 0 ] && echo "PASS: results and radio buttons read through the accessibility bus"
exit $status
