#!/usr/bin/env bash
# Painting handed to Qt's worker threads at start-up: runs each PROGRAM under gdb on a private
# Xvfb without window manager for RUN_SECONDS (default 5: the first frame and the idle work
# after it), breaks on every QThreadPool::start, and prints how many there were and from where
# (the first three named callers in each backtrace). Qt's raster engine hands a fill of more
# than about 96 spans, and QImage's smooth scaling of more than 128 Ki source pixels, to the
# global thread pool and waits for it.
#   bash bench/startup/handoffs.sh [PROGRAM...]
# PROGRAM defaults to build/default/src/app/quorvel; QT_SCALE_FACTOR is the scale (the
# screen is 2048x1536, room for the window at 2). Needs gdb and Xvfb.
set -euo pipefail

if ! command -v gdb >/dev/null; then
    echo "handoffs.sh: gdb is missing (apt-get install gdb)" >&2
    exit 1
fi
# shellcheck source=scripts/on-private-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/on-private-xvfb.sh"
on_private_xvfb 2048x1536x24 "${BASH_SOURCE[0]}" "$@"
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
    programs=("$(dirname "${BASH_SOURCE[0]}")/../../build/default/src/app/quorvel")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/commands" <<'GDB'
set pagination off
set breakpoint pending on
break QThreadPool::start
commands
silent
bt 16
continue
end
run
GDB

for program in "${programs[@]}"; do
    timeout -s INT "${RUN_SECONDS:-5}" gdb -q -batch -x "$work/commands" "$program" \
        >"$work/trace" 2>&1 || true
    python3 - "$work/trace" "$program" "${QT_SCALE_FACTOR:-1}" <<'PY'
import collections
import re
import sys

trace, program, scale = sys.argv[1:]
# One backtrace per hand-off: "#0 ... QThreadPool::start", then its callers.
origins = collections.Counter()
frames = []
def close():
    if frames:
        names = [f for f in frames if not f.startswith(("QThreadPool::", "??"))]
        origins[" < ".join(names[:3]) or "?"] += 1
for line in open(trace, errors="replace"):
    m = re.match(r"#(\d+)\s+(?:0x[0-9a-f]+ in )?([^\s(]+)", line)
    if not m:
        continue
    if m.group(1) == "0":
        close()
        frames = []
    frames.append(m.group(2))
close()
total = sum(origins.values())
print(f"{program} at scale {scale}: {total} calls of QThreadPool::start")
for origin, count in origins.most_common():
    print(f"  {count:4d}  {origin}")
PY
done
