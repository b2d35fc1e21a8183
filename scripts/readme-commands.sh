#!/usr/bin/env bash
# The README's two commands as a newcomer runs them on a new machine without a display, and
# what each must give: `scripts/dev.sh run` installs and builds, then says in one line that
# there is no display and exits with 1; `scripts/dev.sh test` installs the rest and every test
# passes. Afterwards the clone is as committed. Run by .ci/run inside scripts/fresh-debian.sh.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 1

fail() {
    echo "readme-commands: $*" >&2
    exit 1
}

log=$(mktemp)
start=$SECONDS
env -u DISPLAY -u WAYLAND_DISPLAY scripts/dev.sh run >"$log" 2>&1
rc=$?
last=$(tail -n 1 "$log")
echo "readme-commands: scripts/dev.sh run: exit code $rc in $((SECONDS - start)) s: $last"
if [ $rc -ne 1 ] || [[ $last != "quorvel: no display"* ]]; then
    tail -n 40 "$log" >&2
    fail "scripts/dev.sh run should end with one no-display line and exit code 1"
fi

start=$SECONDS
scripts/dev.sh test || fail "scripts/dev.sh test failed"
echo "readme-commands: scripts/dev.sh test passed in $((SECONDS - start)) s"

changed=$(git status --porcelain)
[ -z "$changed" ] || fail "the clone is not as committed after the tests:"$'\n'"$changed"
echo "readme-commands: the clone is clean"
