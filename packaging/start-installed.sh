#!/usr/bin/env bash
# Starts the installed /usr/bin/quorvel on a private Xvfb display and waits until its window
# "Quorvel" is mapped; then stops the program and the display again. The package's
# autopkgtest (debian/tests/control) and packaging/smoke-test.sh run it.
#   packaging/start-installed.sh            QUORVEL_SMOKE_TIMEOUT=60 for a slow machine
# Needs xvfb and x11-utils (xwininfo).
set -euo pipefail

program=${QUORVEL_PROGRAM:-/usr/bin/quorvel}
timeout_s=${QUORVEL_SMOKE_TIMEOUT:-30}
work=$(mktemp -d)
xvfb_pid=
app_pid=
cleanup() {
    local pid
    for pid in $app_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

"$program" --version

# Xvfb writes the display number it picked to fd 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || {
    cat "$work/xvfb.log" >&2
    exit 1
}
DISPLAY=:$(cat "$work/display")
export DISPLAY
unset WAYLAND_DISPLAY

start=$(date +%s.%N)
QT_QPA_PLATFORM=xcb "$program" >"$work/quorvel.log" 2>&1 &
app_pid=$!

mapped=
deadline=$(($(date +%s) + timeout_s))
while [ "$(date +%s)" -lt "$deadline" ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        echo "start-installed: $program exited before its window mapped:" >&2
        cat "$work/quorvel.log" >&2
        exit 1
    fi
    for window in $(xwininfo -root -tree 2>/dev/null | awk '/"Quorvel": \(/ {print $1}'); do
        if xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable'; then
            mapped=$window
            break 2
        fi
    done
    sleep 0.1
done
if [ -z "$mapped" ]; then
    echo "start-installed: no mapped window \"Quorvel\" within $timeout_s s" >&2
    cat "$work/quorvel.log" >&2
    exit 1
fi
awk -v window="$mapped" -v start="$start" -v now="$(date +%s.%N)" \
    'BEGIN { printf "window \"Quorvel\" (%s) mapped %.1f s after start\n", window, now - start }'
