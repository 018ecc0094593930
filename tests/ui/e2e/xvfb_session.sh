#!/usr/bin/env bash
# The real program on a virtual X server: start it, find its window, type a length and a
# width, press "Расчёт!", open the plan window with "План", save the plan as PNG through Qt's
# file dialog, close the main window through the
# window-manager protocol (the plan window goes with it), expect exit code 0.
# Every step waits for what it needs to see (a window, a changed picture, a file), up to a
# limit that fails the test with the reason; no step waits a fixed time.
# Usage: xvfb_session.sh CEILCALC WM_DELETE [SCREENSHOT.png]
# Exit 77 (skipped) only where the X server cannot start.
set -u
here=$(cd "$(dirname "$0")" && pwd)
program=$1 wm_delete=$2 screenshot=${3:-}
case ${4:-} in
  --inside) ;;
  *)
    command -v xdotool >/dev/null || { echo "FAIL: xdotool is not installed"; exit 1; }
    # A private X server of its own (tests/ui/x_session.sh), ended with all it ran.
    bash "$here/../x_session.sh" -s 1024x768x24 -- bash "$0" "$program" "$wm_delete" "$screenshot" --inside
    status=$?
    [ $status = 125 ] && { echo "SKIP: the X server could not start"; exit 77; }
    exit $status
    ;;
esac

# Inside the session: DISPLAY is ours alone; the session ends whatever is left running here.
. "$here/../poll.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    [ -s "$work/app.log" ] && sed 's/^/  app: /' "$work/app.log" | tail -n 20
    exit 1
}
export QT_QPA_PLATFORM=xcb
unset CEILCALC_QUIT_AFTER_SHOW

"$program" >"$work/app.log" 2>&1 &
app_pid=$!
running() { kill -0 "$app_pid" 2>/dev/null; }
# find_window NAME-PATTERN: the first visible window of that name, in $found
find_window() {
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1)
    [ -n "$found" ] && return 0
    running || fail "the program ended while a window named $1 was awaited"
    return 1
}
poll_until 30 find_window 'Калькулятор потолка П113' || fail "the window did not appear within 30 s"
window=$found

# Without a window manager there is no frame: the client area is the outer size, centred
# on the 1024 x 768 screen at 134, 100.
geometry=$(xdotool getwindowgeometry --shell "$window" | awk -F= '{v[$1]=$2} END{print v["X"]","v["Y"]" "v["WIDTH"]"x"v["HEIGHT"]}')
[ "$geometry" = "134,100 755x567" ] || fail "window at $geometry, expected 134,100 755x567"

# Client coordinates of the controls (from the control table). The X server hands a click to
# the program before the keys typed after it, so a clicked field has the focus when they come.
click_at() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; }
have_import=0; command -v import >/dev/null && command -v compare >/dev/null && have_import=1
# results FILE: the results column of the window as it is on the screen now
results() { import -window "$window" -crop 240x260+400+260 +repage "$1" 2>/dev/null; }
# painted: the window shows its controls (a window not painted yet is one colour)
painted() { [ "$(import -window "$window" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null)" -gt 10 ] 2>/dev/null; }
# changed_pixels A B: how many pixels differ
changed_pixels() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1; }
if [ $have_import = 1 ]; then
    poll_until 30 painted || fail "the window was not painted within 30 s"
    results "$work/start.png" || fail "no screenshot of the window"
fi
timeout 20 xdotool windowfocus --sync "$window" 2>/dev/null || true
click_at 344 88       # LengthEdit
xdotool type --delay 50 "4.2"
click_at 344 118      # WidthEdit
xdotool type --delay 50 "3.6"
if [ $have_import = 1 ]; then
    # An edited dimension greys the results out: the picture to compare with is taken once
    # the typing has reached the window.
    typed() { results "$work/before.png" && [ "$(changed_pixels "$work/start.png" "$work/before.png")" -gt 0 ] 2>/dev/null; }
    poll_until 20 typed || fail "typing the dimensions changed nothing in the window within 20 s"
fi
click_at 685 145      # CalculateButton
if [ $have_import = 1 ]; then
    # The results column must change: the quantities and the area were "-" before.
    calculated() { results "$work/after.png" && [ "$(changed_pixels "$work/before.png" "$work/after.png")" -gt 50 ] 2>/dev/null; }
    poll_until 20 calculated ||
        fail "pressing Расчёт! changed no result within 20 s ($(changed_pixels "$work/before.png" "$work/after.png") pixels)"
    [ -n "$screenshot" ] && cp "$work/after.png" "$screenshot" && echo "screenshot: $screenshot"
else
    echo "note: ImageMagick's import is missing; the results were not looked at"
fi

# "План" presses "Расчёт!" again and opens the job window with the plan of that room (a job
# not saved yet is called "Без имени").
click_at 685 200      # PlanButton
poll_until 20 find_window '^Без имени — ceilcalc$' || fail "the plan window did not appear within 20 s"
plan=$found
# Alt+P: "Сохранить PNG…", Qt's file dialog; a full path typed into its name field, Enter.
# The shortcut works in the active window: the plan window has the input focus first.
timeout 20 xdotool windowfocus --sync "$plan" || fail "the plan window did not get the input focus within 20 s"
xdotool key --window "$plan" alt+p
poll_until 20 find_window '^Сохранить: ' || fail "Alt+P opened no save dialog within 20 s"
dialog=$found
xdotool key --window "$dialog" ctrl+a
xdotool type --window "$dialog" --delay 20 "$work/plan.png"
xdotool key --window "$dialog" Return
# The program writes through a temporary file and renames it: once there, the file is whole.
poll_until 20 test -s "$work/plan.png" || fail "the plan was not saved as PNG within 20 s"
[ "$(head -c 4 "$work/plan.png" | tail -c 3)" = "PNG" ] || fail "the saved plan is no PNG"
if [ -n "${CEILCALC_PLAN_SCREENSHOT:-}" ]; then
    cp "$work/plan.png" "$CEILCALC_PLAN_SCREENSHOT"
    if [ $have_import = 1 ]; then
        # the picture of the plan window once the dialog is gone and two shots in a row agree
        dialog_gone() { ! xdotool search --onlyvisible --name '^Сохранить: ' >/dev/null 2>&1; }
        shot="${CEILCALC_PLAN_SCREENSHOT%.png}-window.png"
        steady() {
            import -window "$plan" "$work/shot2.png" 2>/dev/null || return 1
            [ -s "$work/shot1.png" ] && [ "$(changed_pixels "$work/shot1.png" "$work/shot2.png")" = 0 ] && return 0
            mv "$work/shot2.png" "$work/shot1.png"; return 1
        }
        poll_until 10 dialog_gone && poll_until 10 steady && cp "$work/shot2.png" "$shot" && echo "plan window screenshot taken"
    fi
fi

"$wm_delete" "$window" || fail "could not send WM_DELETE_WINDOW"
poll_until 20 eval '! running' || fail "the program did not end within 20 s of the close request"
wait "$app_pid"
status=$?
[ "$status" = 0 ] || fail "exit status $status"
echo "PASS: typed, calculated, opened the plan, saved it as PNG, closed by WM_DELETE_WINDOW, exit status 0"
