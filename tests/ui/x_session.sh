#!/usr/bin/env bash
# x_session.sh [-s WxHxD] [-b] [-a] [-v] -- COMMAND ARGS...
# Runs COMMAND inside a private X server (Xvfb) and, on request, a private D-Bus session bus
# (-b) and an AT-SPI accessibility bus (-a, implies -b), then ends all of them together with
# every process started inside the session, and exits with COMMAND's exit code (125 when the
# session could not be set up). Every test that needs an X server or a bus starts it here.
#
# COMMAND gets only what belongs to this session:
#   DISPLAY           the display this session's Xvfb took (it tells the number through
#                     -displayfd; nothing is guessed), with XAUTHORITY a private file holding
#                     that server's cookie, so no client reaches another server by mistake;
#   DBUS_SESSION_BUS_ADDRESS  the private bus, or without -b a socket that does not exist (no
#                     bus of the caller's is reached, none is started on demand);
#   XDG_RUNTIME_DIR   a private folder, removed afterwards;
#   X_SESSION_TOKEN   marks the session's processes for the teardown;
#   with -a QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1.
# WAYLAND_DISPLAY and AT_SPI_BUS_ADDRESS are removed (see step 3 for the latter).
# Xvfb runs with -noreset: a server that resets when its last client leaves drops a client that
# is connecting at that moment ("could not connect to display").
# Needs Debian's xvfb and xauth; -b dbus-daemon (dbus-bin for dbus-send); -a at-spi2-core.
set -u
usage="usage: x_session.sh [-s WxHxD (default 1280x1024x24)] [-b] [-a] [-v] -- COMMAND ARGS..."
screen=1280x1024x24 verbose=0 want_bus=0 want_a11y=0
while [ $# -gt 0 ]; do
  case $1 in
    -s) [ $# -ge 2 ] || { echo "$usage" >&2; exit 125; }; screen=$2; shift 2 ;;
    -b) want_bus=1; shift ;;
    -a) want_bus=1 want_a11y=1; shift ;;
    -v) verbose=1; shift ;;
    -h|--help) echo "$usage"; exit 0 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "$usage" >&2; exit 125; }
launcher=/usr/libexec/at-spi-bus-launcher
tools=(Xvfb xauth)
[ $want_bus = 1 ] && tools+=(dbus-daemon dbus-send)
[ $want_a11y = 1 ] && tools+=("$launcher")
for tool in "${tools[@]}"; do
  command -v "$tool" >/dev/null || { echo "x_session: $tool missing (apt-get install xvfb xauth dbus-daemon dbus-bin at-spi2-core)" >&2; exit 125; }
done

here=$(cd "$(dirname "$0")" && pwd)
. "$here/poll.sh"
dir=$(mktemp -d /tmp/x-session.XXXXXX) || exit 125
chmod 700 "$dir"
token=${dir##*/}
export X_SESSION_TOKEN=$token XDG_RUNTIME_DIR=$dir
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS QT_LINUX_ACCESSIBILITY_ALWAYS_ON
say() { [ "$verbose" = 1 ] && echo "x_session: $*" >&2; return 0; }

# Processes are found, and signalled, only through the token in their environment: every one
# started in this session carries it (also what the buses start on demand, e.g.
# at-spi2-registryd, and whatever COMMAND leaves behind), and a process id that has been freed
# and taken by someone else's process does not.
ours() { grep -qzxs "X_SESSION_TOKEN=$token" "/proc/$1/environ"; }  # a zombie has no environment
only_ours() { local p; for p; do ours "$p" && echo "$p"; done; }
stop() {  # stop PID...: SIGTERM to those that are ours, up to 3 s, then SIGKILL
  local left
  left=$(only_ours "$@")
  [ -n "$left" ] || return 0
  say "stopping" $left
  kill -TERM $left 2>/dev/null
  poll_until 3 test -z "$(only_ours $left)" && return 0
  kill -KILL $(only_ours $left) 2>/dev/null
}
xvfb='' bus='' a11y=''
cleanup() {
  trap - EXIT INT TERM
  local rest p round
  for round in 1 2 3; do  # a process may start another while the first ones end
    rest=()
    for p in $(grep -lzxs "X_SESSION_TOKEN=$token" /proc/[0-9]*/environ | cut -d/ -f3); do
      case " $$ $BASHPID $xvfb $bus $a11y " in *" $p "*) ;; *) rest+=("$p") ;; esac
    done
    [ ${#rest[@]} -gt 0 ] || break
    stop "${rest[@]}"   # first COMMAND and all it and the buses started,
  done
  stop $a11y          # then the accessibility bus launcher,
  stop $bus           # then the session bus,
  stop $xvfb          # then the X server
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

fail() {
  echo "x_session: $1" >&2
  for log in "$dir"/*.log; do [ -s "$log" ] && sed "s|^|  ${log##*/}: |" "$log" | tail -n 5 >&2; done
  exit 125
}

# 1. X server. Its cookie is written before it starts (the server loads every cookie of its
#    file, whatever display the entry names); the client entry for the display follows once the
#    server has told which one it took.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
export XAUTHORITY=$dir/Xauthority
xauth -q -f "$XAUTHORITY" add :0 MIT-MAGIC-COOKIE-1 "$cookie" 2>"$dir/xauth.log" || fail "xauth could not write the cookie"
# Xvfb picks a free display (the first whose socket it can bind), and writes the number and a
# newline to fd 3 once it accepts clients.
Xvfb -displayfd 3 -auth "$XAUTHORITY" -screen 0 "$screen" -nolisten tcp -noreset 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
xvfb=$!
display_told() { grep -qsx '[0-9][0-9]*' "$dir/display" || { ours $xvfb || fail "Xvfb ended before it was ready"; return 1; }; }
poll_until 30 display_told || fail "Xvfb told no display number within 30 s"
number=$(head -n 1 "$dir/display")
# The listening socket of that display belongs to our server (the abstract-namespace socket
# cannot be bound twice, so a client of this display reaches this server).
listens() {
  local inodes=" " f
  for f in /proc/$xvfb/fd/*; do
    f=$(readlink "$f") && case $f in socket:*) inodes+="${f//[^0-9]/} " ;; esac
  done
  awk -v inodes="$inodes" -v a="@/tmp/.X11-unix/X$number" -v p="/tmp/.X11-unix/X$number" \
    '($8 == a || $8 == p) && index(inodes, " " $7 " ") { found = 1 } END { exit !found }' /proc/net/unix
}
[ -r /proc/net/unix ] && { listens || fail "the socket of display :$number is not our Xvfb's"; }
xauth -q -f "$XAUTHORITY" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie" 2>>"$dir/xauth.log" || fail "xauth could not write the cookie"
export DISPLAY=:$number

# 2. session bus, its socket in the private folder
if [ $want_bus = 1 ]; then
  dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/session_bus" \
    --print-address=4 4>"$dir/session_address" >"$dir/dbus.log" 2>&1 &
  bus=$!
  poll_until 10 test -s "$dir/session_address" || fail "dbus-daemon did not start"
  export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/session_address")
else
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$dir/no-session-bus
fi

# 3. accessibility bus, switched on (org.a11y.Status.IsEnabled = true)
if [ $want_a11y = 1 ]; then
  "$launcher" --launch-immediately --a11y=1 >"$dir/launcher.log" 2>&1 &
  a11y=$!
  a11y_ready() {  # ask only once the launcher owns the name: an earlier call would D-Bus-activate a second one
    dbus-send --session --print-reply=literal --reply-timeout=1000 --dest=org.freedesktop.DBus \
      /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true &&
    dbus-send --session --print-reply=literal --reply-timeout=1000 --dest=org.a11y.Bus \
      /org/a11y/bus org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ' >"$dir/a11y_address" &&
    grep -q '^unix:' "$dir/a11y_address"
  }
  poll_until 10 a11y_ready || fail "at-spi-bus-launcher did not start"
  # AT_SPI_BUS_ADDRESS stays unset: with it set, a Qt 6.4 application never registers (its
  # bridge announces itself before anyone listens); clients and Qt find the bus through the
  # session bus (org.a11y.Bus) and the X root window property AT_SPI_BUS instead.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
fi
say "DISPLAY=$DISPLAY (Xvfb $xvfb) DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS"

# 4. the command; run in the background (stdin kept) so that INT/TERM reach the teardown at once
"$@" <&0 &
wait $!
rc=$?
exit $rc
