#!/usr/bin/env bash
# Runs a command with servers of its own: an Xvfb on a free display and/or a private D-Bus
# session bus. Both are started here, ended by their pid when the command ends, and never
# shared, so that runs side by side (parallel tests, other users' servers) cannot meet.
#   scripts/private-servers.sh [--xvfb[=WxHxD]] [--fbdir=DIR] [--bus] [--] COMMAND [ARG...]
#     --xvfb   an Xvfb (screen 1280x1024x24 unless given): exports DISPLAY and
#              QT_QPA_PLATFORM=xcb, unsets WAYLAND_DISPLAY and WAYLAND_SOCKET
#     --fbdir  the Xvfb keeps its screen in DIR/Xvfb_screen0 (an XWD file) for the command
#              to read
#     --bus    a session bus: exports DBUS_SESSION_BUS_ADDRESS, unsets AT_SPI_BUS_ADDRESS
# The command also gets a fresh XDG_RUNTIME_DIR (mode 700), removed afterwards. Exits with
# the command's code; 77 (a skipped test to CTest) when Xvfb or dbus-daemon is not installed,
# 1 when a server does not start.
set -euo pipefail

xvfb_screen=
fbdir=
bus=
while (($# > 0)); do
    case $1 in
    --xvfb) xvfb_screen=1280x1024x24 ;;
    --xvfb=*) xvfb_screen=${1#--xvfb=} ;;
    --fbdir=*) fbdir=${1#--fbdir=} ;;
    --bus) bus=1 ;;
    --) shift && break ;;
    -*)
        echo "private-servers: unknown option $1" >&2
        exit 2
        ;;
    *) break ;;
    esac
    shift
done
if (($# == 0)) || [[ -z $xvfb_screen && -z $bus ]]; then
    echo "usage: scripts/private-servers.sh [--xvfb[=WxHxD]] [--fbdir=DIR] [--bus] [--] COMMAND [ARG...]" >&2
    exit 2
fi
for tool in ${xvfb_screen:+Xvfb} ${bus:+dbus-daemon}; do
    if ! command -v "$tool" >/dev/null; then
        echo "private-servers: $tool is not installed (scripts/dev.sh test installs it)"
        exit 77
    fi
done

work=$(mktemp -d)
command_pid=
pids=()
cleanup() {
    local pid
    for pid in $command_pid "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# The servers and the command get SIGTERM should this script die without its cleanup
# (setpriv is in util-linux).
orphan_guard=()
if command -v setpriv >/dev/null; then
    orphan_guard=(setpriv --pdeathsig TERM --)
fi

# start NAME COMMAND...: starts a server that writes one line (its address) to fd 3 once it
# accepts clients, and sets `address` to that line.
start() {
    local name=$1 pid
    shift
    "${orphan_guard[@]}" "$@" 3>"$work/$name.address" 2>"$work/$name.log" </dev/null &
    pid=$!
    pids=("$pid" "${pids[@]}")
    for _ in $(seq 200); do
        # read succeeds only on a whole line.
        if read -r address <"$work/$name.address"; then
            return
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.05
    done
    echo "private-servers: $name did not start" >&2
    cat "$work/$name.log" >&2
    exit 1
}

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
if [ -n "$xvfb_screen" ]; then
    # -displayfd: Xvfb picks a free display itself and writes its number once it is ready.
    start Xvfb Xvfb -displayfd 3 -screen 0 "$xvfb_screen" -nolisten tcp -noreset -br \
        ${fbdir:+-fbdir "$fbdir"}
    export DISPLAY=:$address QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY WAYLAND_SOCKET
fi
if [ -n "$bus" ]; then
    start dbus-daemon dbus-daemon --session --nofork --nopidfile --print-address=3
    export DBUS_SESSION_BUS_ADDRESS=$address
    unset AT_SPI_BUS_ADDRESS
fi

# In the background so that a signal to this script ends the servers at once; stdin stays
# the command's own.
"${orphan_guard[@]}" "$@" <&0 &
command_pid=$!
status=0
wait "$command_pid" || status=$?
command_pid=
exit "$status"
