#!/usr/bin/env bash
# The real program on a virtual X server: start it, find its window, type a length and a
# width, press "Расчёт!", open the plan window with "План", save the plan as PNG through Qt's
# file dialog, close the main window through the
# window-manager protocol (the plan window goes with it), expect exit code 0.
# Usage: xvfb_session.sh CEILCALC WM_DELETE [SCREENSHOT.png]
# Exit 77 (skipped) only where the X server cannot start.
set -u
program=$1 wm_delete=$2 screenshot=${3:-}

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }
command -v Xvfb >/dev/null || skip "Xvfb is not installed"
command -v xdotool >/dev/null || fail "xdotool is not installed"

work=$(mktemp -d)
server_pid="" app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# The server picks a free display number and writes it to fd 3 once it is ready. Another
# server starting at the same moment can still take the display: check that a client gets
# through, and try again with a new server if not.
start_server() {
    rm -f "$work/display"
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    server_pid=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; kill -0 "$server_pid" 2>/dev/null || break; sleep 0.05; done
    [ -s "$work/display" ] || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
    xdotool getdisplaygeometry >/dev/null 2>&1 && kill -0 "$server_pid" 2>/dev/null
}
started=0
for _ in 1 2 3; do
    if start_server; then started=1; break; fi
    kill "$server_pid" 2>/dev/null; wait "$server_pid" 2>/dev/null; server_pid=""
done
[ $started = 1 ] || { cat "$work/xvfb.log"; skip "Xvfb could not start"; }
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
unset CEILCALC_QUIT_AFTER_SHOW

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'Калькулятор потолка П113' 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
done
[ -n "$window" ] || { cat "$work/app.log"; fail "the window did not appear"; }

# Without a window manager there is no frame: the client area is the outer size, centred
# on the 1024 x 768 screen at 134, 100.
geometry=$(xdotool getwindowgeometry --shell "$window" | awk -F= '{v[$1]=$2} END{print v["X"]","v["Y"]" "v["WIDTH"]"x"v["HEIGHT"]}')
[ "$geometry" = "134,100 755x567" ] || fail "window at $geometry, expected 134,100 755x567"

# Client coordinates of the controls (from the control table).
click_at() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; sleep 0.1; }
snap() { import -window "$window" "$1" 2>/dev/null; }
xdotool windowfocus --sync "$window" 2>/dev/null || true
click_at 344 88       # LengthEdit
xdotool type --delay 50 "4.2"
click_at 344 118      # WidthEdit
xdotool type --delay 50 "3.6"
sleep 0.2
have_import=0; command -v import >/dev/null && have_import=1
[ $have_import = 1 ] && snap "$work/before.png"
click_at 685 145      # CalculateButton
sleep 0.3
if [ $have_import = 1 ]; then
    snap "$work/after.png"
    # The results column must have changed: the quantities and the area were "-" before.
    changed=$(compare -metric AE -crop 240x260+400+260 "$work/before.png" "$work/after.png" null: 2>&1 | cut -d' ' -f1)
    [ "${changed:-0}" -gt 50 ] 2>/dev/null || fail "pressing Расчёт! changed no result ($changed pixels)"
    [ -n "$screenshot" ] && cp "$work/after.png" "$screenshot" && echo "screenshot: $screenshot"
else
    echo "note: ImageMagick's import is missing; the results were not looked at"
fi

# "План" presses "Расчёт!" again and opens the plan window of that room.
click_at 685 200      # PlanButton
plan=""
for _ in $(seq 50); do
    plan=$(xdotool search --onlyvisible --name 'План каркаса — 4.2 × 3.6 м' 2>/dev/null | head -n1)
    [ -n "$plan" ] && break
    sleep 0.1
done
[ -n "$plan" ] || { cat "$work/app.log"; fail "the plan window did not appear"; }
# Alt+P: "Сохранить PNG…", Qt's file dialog; a full path typed into its name field, Enter.
xdotool windowfocus --sync "$plan" 2>/dev/null || true
sleep 0.3
xdotool key --window "$plan" alt+p
dialog=""
for _ in $(seq 50); do
    dialog=$(xdotool search --onlyvisible --name '^Сохранить$' 2>/dev/null | head -n1)
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || { cat "$work/app.log"; fail "Alt+P opened no save dialog"; }
sleep 0.3
xdotool key --window "$dialog" ctrl+a
xdotool type --window "$dialog" --delay 20 "$work/plan.png"
xdotool key --window "$dialog" Return
for _ in $(seq 50); do [ -s "$work/plan.png" ] && break; sleep 0.1; done
[ -s "$work/plan.png" ] || { cat "$work/app.log"; fail "the plan was not saved as PNG"; }
[ "$(head -c 4 "$work/plan.png" | tail -c 3)" = "PNG" ] || fail "the saved plan is no PNG"
[ -n "${CEILCALC_PLAN_SCREENSHOT:-}" ] && cp "$work/plan.png" "$CEILCALC_PLAN_SCREENSHOT"
if [ $have_import = 1 ] && [ -n "${CEILCALC_PLAN_SCREENSHOT:-}" ]; then
    sleep 0.3
    import -window "$plan" "${CEILCALC_PLAN_SCREENSHOT%.png}-window.png" 2>/dev/null && echo "plan window screenshot taken"
fi

"$wm_delete" "$window" || fail "could not send WM_DELETE_WINDOW"
for _ in $(seq 50); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && { cat "$work/app.log"; fail "the program did not end after the close request"; }
wait "$app_pid"
status=$?
app_pid=""
[ "$status" = 0 ] || { cat "$work/app.log"; fail "exit status $status"; }
echo "PASS: typed, calculated, opened the plan, saved it as PNG, closed by WM_DELETE_WINDOW, exit status 0"
