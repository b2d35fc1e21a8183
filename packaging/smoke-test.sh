#!/usr/bin/env bash
# Installs a built quorvel .deb with apt-get, starts the installed /usr/bin/quorvel on a private
# Xvfb display and waits until its window "Quorvel" is mapped; then stops it and removes the
# package again (unless it was installed before). Needs root.
#   packaging/smoke-test.sh build/package/quorvel_1.0.0_amd64.deb
set -euo pipefail

deb=$(realpath "$1")
timeout_s=${QUORVEL_SMOKE_TIMEOUT:-30}
if [ "$(id -u)" -ne 0 ]; then
    echo "smoke-test: installing a package needs root" >&2
    exit 1
fi

work=$(mktemp -d)
xvfb_pid=
app_pid=
installed_before=
if dpkg-query -W -f='${Status}' quorvel 2>/dev/null | grep -q '^install ok installed$'; then
    installed_before=1
fi
cleanup() {
    local pid
    for pid in $app_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    if [ -z "$installed_before" ]; then
        apt-get purge -y -qq quorvel >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    exit 1
}
dpkg-query -W -f='installed ${Package} ${Version}\n' quorvel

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
export DISPLAY=:$(cat "$work/display")

start=$(date +%s.%N)
QT_QPA_PLATFORM=xcb /usr/bin/quorvel >"$work/quorvel.log" 2>&1 &
app_pid=$!

mapped=
deadline=$(($(date +%s) + timeout_s))
while [ "$(date +%s)" -lt "$deadline" ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        echo "smoke-test: /usr/bin/quorvel exited before its window mapped:" >&2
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
    echo "smoke-test: no mapped window \"Quorvel\" within $timeout_s s" >&2
    cat "$work/quorvel.log" >&2
    exit 1
fi
awk -v window="$mapped" -v start="$start" -v now="$(date +%s.%N)" \
    'BEGIN { printf "window \"Quorvel\" (%s) mapped %.1f s after start\n", window, now - start }'
