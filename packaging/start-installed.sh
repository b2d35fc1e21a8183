#!/usr/bin/env bash
# Starts the installed /usr/bin/quorvel on a private Xvfb display and waits until its window
# "Quorvel" is mapped; then stops the program and the display again. The package's
# autopkgtest (debian/tests/control) and packaging/smoke-test.sh run it.
#   packaging/start-installed.sh            QUORVEL_SMOKE_TIMEOUT=60 for a slow machine
# Needs xvfb and x11-utils (xwininfo).
set -euo pipefail

# The display: an Xvfb of its own that scripts/private-servers.sh starts on a free display
# and ends when this script ends.
# shellcheck source=scripts/on-private-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/on-private-xvfb.sh"
on_private_xvfb 1024x768x24 "${BASH_SOURCE[0]}" "$@"

program=${QUORVEL_PROGRAM:-/usr/bin/quorvel}
timeout_s=${QUORVEL_SMOKE_TIMEOUT:-30}
work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

"$program" --version

start=$(date +%s.%N)
"$program" >"$work/quorvel.log" 2>&1 &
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
