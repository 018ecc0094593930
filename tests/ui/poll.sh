# Sourced by the scripts that drive the real program: they wait for what they need to see, not
# for a fixed time, and a thing that never comes fails after a limit instead of hanging.

# poll_until SECONDS COMMAND ARGS...: runs COMMAND every 0.05 s until it succeeds (returns 0),
# or until SECONDS have passed (returns 1).
poll_until() {
    local end=$(( $(date +%s%N) + $1 * 1000000000 ))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$end" ] || return 1
        sleep 0.05
    done
}
