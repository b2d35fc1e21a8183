#!/usr/bin/env bash
# Start-up benchmark: time from exec to the main window's content on screen, and memory, of a
# program against a bare Qt window of the same size, on a private Xvfb without window manager.
#   bash bench/startup/run.sh [PROGRAM] [PAIRS]
# PROGRAM defaults to build/default/src/app/quorvel, PAIRS to 20 (at least 15). It builds what
# it needs with the default preset (or, if QUORVEL_BUILD_DIR is set, into that directory), runs
# WARMUP (default 3) unmeasured runs of each, then PAIRS alternating runs: program, floor,
# bare, ... where the floor is bench_first_frame, the least program that draws the same first
# frame (FLOOR=PATH runs another, FLOOR=none none: then program, bare, ... as before).
# STARTUP_RAW=FILE keeps the measurements of every run; XVFB_SCREEN (default 1280x1024x24)
# is the server's screen, larger for runs at QT_SCALE_FACTOR=2. COLD=1 makes every start a
# cold start of the executable itself: its file is dropped from the page cache before each
# run (the libraries stay cached, shared by all three) and what the run read of it is
# reported (fincore). Needs Xvfb and python3 (and util-linux's fincore for COLD=1).
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
# Everything runs on an Xvfb of its own.
on_private_xvfb "${XVFB_SCREEN:-1280x1024x24}" "${BASH_SOURCE[0]}" "$@"
origin=$PWD
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

build=${QUORVEL_BUILD_DIR:-build/default}
program=${1:-$build/src/app/quorvel}
if [[ -n ${1:-} && $program == */* && $program != /* ]]; then
    program=$origin/$program
fi
pairs=${2:-20}
warmup=${WARMUP:-3}
if ! [[ $pairs =~ ^[0-9]+$ ]] || ((pairs < 15)); then
    echo "usage: bash bench/startup/run.sh [PROGRAM] [PAIRS >= 15]" >&2
    exit 2
fi
if ! command -v python3 >/dev/null; then
    echo "run.sh: python3 is missing (scripts/dev.sh installs it)" >&2
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP

targets=(bench_bare_window startup_probe)
floor=${FLOOR:-$build/bench/startup/bench_first_frame}
if [ -z "${FLOOR:-}" ]; then
    targets+=(bench_first_frame)
elif [[ $floor == */* && $floor != /* ]]; then
    floor=$origin/$floor
fi
if [ -z "${1:-}" ]; then
    targets+=(quorvel)
fi
build_targets "$build" "$work/build.log" "${targets[@]}"
bare=$build/bench/startup/bench_bare_window
probe=$build/bench/startup/startup_probe
for executable in "$program" "$floor"; do
    if [[ $executable == */* && ! -x $executable ]]; then
        echo "run.sh: $executable is not an executable" >&2
        exit 1
    fi
done
if [ "$floor" = none ]; then
    floor=
fi

# evict FILE: FILE's pages out of the page cache (written back first, so that none stays).
evict() {
    python3 -c 'import os, sys
fd = os.open(sys.argv[1], os.O_RDONLY)
os.fsync(fd)
os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)' "$1"
}
if [ -n "${COLD:-}" ] && ! command -v fincore >/dev/null; then
    echo "run.sh: COLD=1 needs fincore (util-linux)" >&2
    exit 1
fi

# measure LABEL PAIR COMMAND...: one run, appended to the results as "LABEL PAIR key=value...".
measure() {
    local label=$1 pair=$2 line executable
    shift 2
    executable=$(command -v "$1")
    if [ -n "${COLD:-}" ]; then
        evict "$executable"
    fi
    if ! line=$("$probe" -- "$@" 2>>"$work/programs.log"); then
        echo "run.sh: the run of $1 failed; its output:" >&2
        tail -n 20 "$work/programs.log" >&2
        exit 1
    fi
    if [ -n "${COLD:-}" ]; then
        line+=" read_kib=$(($(fincore --bytes --noheadings --output RES "$executable") / 1024))"
    fi
    echo "$label $pair $line" >>"$work/results"
    sleep 0.2
}

echo "Warming up ($warmup runs of each) on display $DISPLAY ..."
for i in $(seq "$warmup"); do
    measure warmup 0 "$program"
    if [ -n "$floor" ]; then
        measure warmup 0 "$floor"
    fi
    measure warmup 0 "$bare"
done
if [ -n "$floor" ]; then
    echo "Measuring $pairs rounds of program, floor, bare ..."
else
    echo "Measuring $pairs pairs ..."
fi
: >"$work/results"
for i in $(seq "$pairs"); do
    measure program "$i" "$program"
    if [ -n "$floor" ]; then
        measure floor "$i" "$floor"
    fi
    measure bare "$i" "$bare"
done
if [ -n "${STARTUP_RAW:-}" ]; then
    cp "$work/results" "$STARTUP_RAW"
fi

revision=$(git describe --always --dirty 2>/dev/null || echo unknown)
python3 - "$work/results" "$program" "$warmup" "$revision" "$floor" <<'EOF'
import datetime
import os
import statistics
import sys

path, program, warmup, revision, floor = sys.argv[1:]
runs = {"program": {}, "floor": {}, "bare": {}}
for line in open(path):
    label, pair, *fields = line.split()
    runs[label][int(pair)] = {k: float(v) for k, v in (f.split("=") for f in fields)}
paired = sorted(set(runs["program"]) & set(runs["bare"]))
metrics = [
    ("exec to content", "exec_to_content_ms", "ms", 1),
    ("exec to map", "exec_to_map_ms", "ms", 1),
    ("VmRSS", "vmrss_kib", "MiB", 1024),
    ("VmHWM", "vmhwm_kib", "MiB", 1024),
]
if all("read_kib" in run for label in runs for run in runs[label].values()):
    metrics.append(("executable read", "read_kib", "MiB", 1024))
screen = os.environ.get("XVFB_SCREEN", "1280x1024x24")
qt_scale = os.environ.get("QT_SCALE_FACTOR", "1")
cold = ", cold starts of each executable" if os.environ.get("COLD") else ""
print(f"\n{len(paired)} pairs after {warmup} warm-up runs of each; Xvfb {screen}, no window manager, QT_SCALE_FACTOR={qt_scale}{cold}")
print(f"program: {program} at {revision}, {datetime.date.today().isoformat()}\n")
print(f"{'':16}{'program median (min-max)':>28}{'bare median (min-max)':>28}{'ratio':>8}")
for name, key, unit, scale in metrics:
    cells = []
    for label in ("program", "bare"):
        values = [runs[label][p][key] / scale for p in paired]
        cells.append(f"{statistics.median(values):.1f} ({min(values):.1f}-{max(values):.1f}) {unit}")
    ratio = statistics.median(runs["program"][p][key] / runs["bare"][p][key] for p in paired)
    print(f"{name:16}{cells[0]:>28}{cells[1]:>28}{ratio:>7.2f}x")
print("\nratio: median of the per-pair ratios program/bare")
if floor:
    rounds = sorted(set(paired) & set(runs["floor"]))

    def ratio(key, over):
        return statistics.median(runs["program"][p][key] / runs[over][p][key] for p in rounds)

    print(f"\nfirst-frame floor: {floor}, run between program and bare in each of {len(rounds)} rounds\n")
    print(f"{'':16}{'floor median (min-max)':>28}{'program/floor':>15}{'floor/bare':>12}")
    for name, key, unit, scale in metrics:
        values = [runs["floor"][p][key] / scale for p in rounds]
        cell = f"{statistics.median(values):.1f} ({min(values):.1f}-{max(values):.1f}) {unit}"
        over_bare = statistics.median(runs["floor"][p][key] / runs["bare"][p][key] for p in rounds)
        print(f"{name:16}{cell:>28}{ratio(key, 'floor'):>14.2f}x{over_bare:>11.2f}x")
    print(f"\ncontent / floor {ratio('exec_to_content_ms', 'floor'):.2f}x   "
          f"content / bare {ratio('exec_to_content_ms', 'bare'):.2f}x   "
          f"VmHWM / bare {ratio('vmhwm_kib', 'bare'):.2f}x   "
          f"(medians of the per-round ratios of the program)")
EOF
