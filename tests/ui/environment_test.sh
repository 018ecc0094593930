#!/usr/bin/env bash
# Starts the real program with odd command lines, without a home or a runtime folder, and with
# odd things named WAVE3 (the start-up sound) in the current folder. Each start must show the
# window and exit with 0 in bounded time: CEILCALC_QUIT_AFTER_SHOW=1 closes it after the
# first paint, so a run that never paints is stopped by the timeout and counted as a failure.
# Usage: environment_test.sh CEILCALC
set -u
program=$1
limit=20  # seconds; a start takes well under one

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
failures=0

# run NAME [NAME=VALUE | unset:NAME ...] -- [ARG...]: from the current folder $work/cwd, which
# the caller may have filled; with lock_cwd=1 that folder loses its permissions once entered.
# Exit 0 is a pass; anything else (124: the time ran out) a failure.
lock_cwd=0
run() {
    local name=$1
    shift
    local defaults=(QT_QPA_PLATFORM=offscreen CEILCALC_QUIT_AFTER_SHOW=1 "PULSE_SERVER=unix:$work/no-sound-server"
                    "XDG_RUNTIME_DIR=$work/runtime")
    local unset=() sets=() kept=() d
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do
        case $1 in
            unset:*) unset+=(-u "${1#unset:}") ;;
            *) sets+=("$1") ;;
        esac
        shift
    done
    shift
    for d in "${defaults[@]}"; do
        case " ${unset[*]} " in *" ${d%%=*} "*) ;; *) kept+=("$d") ;; esac
    done
    local started=$SECONDS rc
    (cd "$work/cwd" && { [ "$lock_cwd" = 0 ] || chmod 000 .; } &&
        exec timeout -k 5 "$limit" env "${unset[@]}" "${kept[@]}" "${sets[@]}" "$program" "$@") >"$work/out" 2>&1
    rc=$?
    if [ "$rc" -eq 0 ]; then
        echo "ok   $name ($((SECONDS - started)) s)"
    else
        echo "FAIL $name: exit $rc after $((SECONDS - started)) s"
        sed 's/^/     | /' "$work/out" | head -20
        failures=$((failures + 1))
    fi
}

fresh_cwd() { chmod -R u+rwx "$work/cwd" 2>/dev/null; rm -rf "$work/cwd"; mkdir "$work/cwd"; }

# Command lines: only an exact "/ih" as the first argument is the information request.
fresh_cwd
long=$(head -c 100000 /dev/zero | tr '\0' 7)
run "a 100000-character argument" -- "$long"
run "non-UTF-8 bytes" -- $'\xff\xfe\xc0\x80' $'/ih\xff'
run "/IH" -- /IH
run "/ih2" -- /ih2
run "' /ih'" -- " /ih"
run "ih" -- ih
run "/ih as the second argument" -- x /ih
run "an empty first argument, then /ih" -- "" /ih
run "'\"/ih\"' (quotes are no quoting here)" -- '"/ih"'

# The exact "/ih" shows the information box instead of the window, and a box waits for the
# user: the run must still be waiting when stopped. A window would have closed after its first
# paint and exited with 0; a crash gives another status.
started=$SECONDS
(cd "$work/cwd" && exec timeout -k 2 3 env QT_QPA_PLATFORM=offscreen CEILCALC_QUIT_AFTER_SHOW=1 \
    PULSE_SERVER="unix:$work/no-sound-server" XDG_RUNTIME_DIR="$work/runtime" "$program" /ih) >"$work/out" 2>&1
rc=$?
if [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then  # stopped, or killed when it would not stop
    echo "ok   /ih waits in the information box, no window ($((SECONDS - started)) s)"
else
    echo "FAIL /ih: exit $rc (0 means the window was built instead of the box)"
    sed 's/^/     | /' "$work/out" | head -20
    failures=$((failures + 1))
fi

# No home, no runtime folder, or one that cannot be used.
run "HOME=/nonexistent" HOME=/nonexistent --
run "XDG_RUNTIME_DIR unset, HOME=/nonexistent" HOME=/nonexistent unset:XDG_RUNTIME_DIR --
run "XDG_RUNTIME_DIR=/nonexistent" XDG_RUNTIME_DIR=/nonexistent --
run "HOME=/dev/null" HOME=/dev/null --
mkdir -m 500 "$work/runtime-readonly"
run "XDG_RUNTIME_DIR read-only (root may write there all the same)" XDG_RUNTIME_DIR="$work/runtime-readonly" --
run "XDG_RUNTIME_DIR=/proc (not writable even for root)" XDG_RUNTIME_DIR=/proc --
touch "$work/runtime-file"
run "XDG_RUNTIME_DIR is a file" XDG_RUNTIME_DIR="$work/runtime-file" --
mkdir -m 777 "$work/runtime-open"
run "XDG_RUNTIME_DIR open to all" XDG_RUNTIME_DIR="$work/runtime-open" --

# WAVE3 in the current folder: played at start-up only if it is a plain PCM WAVE file.
fresh_cwd; mkdir "$work/cwd/WAVE3"
run "WAVE3 is a folder" --
fresh_cwd; mkfifo "$work/cwd/WAVE3"
run "WAVE3 is a FIFO" --
fresh_cwd; printf 'RIFF\x24\x00\x00\x00WAVEnot a sound' >"$work/cwd/WAVE3"; chmod 000 "$work/cwd/WAVE3"
if [ "$(id -u)" -eq 0 ]; then
    run "WAVE3 without read permission (root reads it anyway: a file that is no sound)" --
else
    run "WAVE3 without read permission" --
fi
fresh_cwd; ln -s /dev/zero "$work/cwd/WAVE3"
run "WAVE3 links to /dev/zero" --
fresh_cwd; ln -s /dev/urandom "$work/cwd/WAVE3"
run "WAVE3 links to /dev/urandom" --
fresh_cwd; ln -s WAVE3 "$work/cwd/WAVE3"
run "WAVE3 links to itself" --
fresh_cwd; ln -s "$work/nothing" "$work/cwd/WAVE3"
run "WAVE3 links nowhere" --
fresh_cwd; truncate -s 4G "$work/cwd/WAVE3"
run "WAVE3 is a 4 GiB sparse file" --
fresh_cwd; lock_cwd=1
run "the current folder cannot be searched" --
lock_cwd=0

if [ "$failures" -ne 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "all started and closed"
