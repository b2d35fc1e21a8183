#!/usr/bin/env bash
# Instructions to a program's first frame, and where they go: runs PROGRAM under
# `valgrind --tool=callgrind` on a private Xvfb without window manager, started by
# startup_probe, which ends it (SIGTERM, on which callgrind writes its profile) once the first
# frame is on screen: QUIET_MS (default 300) after the last damage of the first burst of
# drawing. The program is not changed for it; what runs after the first frame is the event
# loop's idle wait, and the program's exit is never reached.
#   bash bench/startup/callgrind.sh [PROGRAM...]
# PROGRAM defaults to build/default/src/app/quorvel, the first-frame floor and the bare
# window. For each it prints the total instructions and the inclusive cost of the parts of
# start-up named in KEYS below. CALLGRIND_OUT=DIR keeps the profiles (callgrind.out.NAME),
# for callgrind_annotate or kcachegrind. Builds like run.sh; needs valgrind, Xvfb, python3.
set -euo pipefail

for tool in Xvfb python3 valgrind callgrind_annotate; do
    if ! command -v "$tool" >/dev/null; then
        echo "callgrind.sh: $tool is missing (apt-get install valgrind xvfb python3)" >&2
        exit 1
    fi
done
source "$(dirname "${BASH_SOURCE[0]}")/build.sh"
# Everything runs on an Xvfb of its own.
on_private_xvfb "${XVFB_SCREEN:-1280x1024x24}" "${BASH_SOURCE[0]}" "$@"
origin=$PWD
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

build=${QUORVEL_BUILD_DIR:-build/default}
programs=()
for program in "$@"; do
    [[ $program == */* && $program != /* ]] && program=$origin/$program
    programs+=("$program")
done
if [ ${#programs[@]} -eq 0 ]; then
    programs=("$build/src/app/quorvel" "$build/bench/startup/bench_first_frame"
        "$build/bench/startup/bench_bare_window")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
trap 'exit 130' INT TERM HUP

targets=(bench_bare_window bench_first_frame startup_probe quorvel)
build_targets "$build" "$work/build.log" "${targets[@]}"
probe=$build/bench/startup/startup_probe

out=${CALLGRIND_OUT:-$work}
mkdir -p "$out"

for program in "${programs[@]}"; do
    name=$(basename "$program")
    profile=$out/callgrind.out.$name
    # One unmeasured run first, so that fontconfig's caches are as warm as run.sh's.
    "$probe" --timeout-ms 20000 -- "$program" >/dev/null 2>>"$work/programs.log"
    if ! "$probe" --quiet-ms "${QUIET_MS:-300}" --timeout-ms 300000 -- \
        valgrind --tool=callgrind --dump-instr=no --callgrind-out-file="$profile" \
        "$program" >"$work/probe.txt" 2>>"$work/programs.log"; then
        echo "callgrind.sh: the run of $program failed:" >&2
        tail -n 20 "$work/programs.log" >&2
        exit 1
    fi
    callgrind_annotate --inclusive=yes --tree=caller --threshold=100 "$profile" \
        >"$work/annotate.$name" 2>/dev/null
    python3 - "$work/annotate.$name" "$program" <<'PY'
import re
import sys

annotate, program = sys.argv[1:]
# callgrind_annotate --tree=caller: a function's callers ("<", with call counts), then the
# function itself ("*"), each line "Ir (percent)  file:function [object]".
line_re = re.compile(r"\s*([\d,]+) \(\s*[\d.]+%\)\s+([<*])\s+\S*?:(.*?)(?: \((\d[\d,]*)x\))?(?: \[.*\])?$")
costs, calls, callers = {}, {}, 0
total = None
for line in open(annotate, errors="replace"):
    m = re.match(r"\s*([\d,]+) \(100.0%\)\s+PROGRAM TOTALS", line)
    if m:
        total = int(m.group(1).replace(",", ""))
        continue
    m = line_re.match(line)
    if not m:
        callers = 0
        continue
    cost, kind, name, count = m.groups()
    if kind == "<":
        callers += int(count.replace(",", "")) if count else 0
    else:
        name = name.strip()
        if name not in costs:
            costs[name], calls[name] = int(cost.replace(",", "")), callers
        callers = 0

# (label, pattern on the function's name); the costliest function that matches gives the figure.
KEYS = [
    ("main", r"^main$"),
    ("QApplication constructor", r"^QApplication::QApplication\("),
    ("fontconfig start (FcInit)", r"^FcInit$"),
    ("QFontDatabase populated (fontconfig's font list)", r"^QFontconfigDatabase::populateFontDatabase\(\)"),
    ("fonts looked up (QFontDatabasePrivate::findFont)", r"^QFontDatabasePrivate::findFont\("),
    ("font engines (QFontconfigDatabase::fontEngine)", r"^QFontconfigDatabase::fontEngine\(QFontDef const&, void\*\)"),
    ("fallback lists (fallbacksForFamily)", r"^QFontconfigDatabase::fallbacksForFamily\("),
    ("  fontconfig sorts (FcFontSort)", r"^FcFontSort$"),
    ("fontconfig matches (FcFontMatch)", r"^FcFontMatch$"),
    ("window constructor (Tform1::Tform1)", r"^Tform1::Tform1\("),
    ("  setupUi", r"^Ui_Tform1::setupUi\("),
    ("  LoadStoredForm", r"^vcl::LoadStoredForm\("),
    ("  pages built (Tform1::ensurePage)", r"^Tform1::ensurePage\(int\)"),
    ("  label fitting (TLabel::fitToText)", r"^(vcl::)?TLabel::fitToText\(\)"),
    ("RegisterFontSubstitutes", r"^vcl::RegisterFontSubstitutes\(\)"),
    ("QWidget::setFont", r"^QWidget::setFont\(QFont const&\)"),
    ("tab row layout (QTabBarPrivate::layoutTabs)", r"^QTabBarPrivate::layoutTabs\(\)"),
    ("text measuring (QFontMetrics::boundingRect)", r"^QFontMetrics::boundingRect\(QRect const&, int, QString const&"),
    ("text shaping (QTextEngine::shapeText)", r"^QTextEngine::shapeText\("),
    ("show (QWidget::setVisible)", r"^QWidget::setVisible\(bool\)"),
    ("first frame painted (QWidgetRepaintManager::paintAndFlush)", r"^QWidgetRepaintManager::paintAndFlush\(\)"),
    ("  JPEG decoding (quorvel::DecodeJpeg)", r"^quorvel::DecodeJpeg\("),
]
print(f"\n{program}")
print(f"  {'total instructions':58}{total / 1e6:8.1f} M")
for label, pattern in KEYS:
    found = [name for name in costs if re.search(pattern, name) and not name.endswith("'2")]
    if found:
        name = max(found, key=costs.get)
        count = f"{calls[name]:5d} calls" if calls[name] else ""
        print(f"  {label:58}{costs[name] / 1e6:8.1f} M {count}")
PY
done
echo
echo "Inclusive instructions (Ir) under callgrind, threads summed, from exec to the first frame"
echo "(startup_probe ends the program ${QUIET_MS:-300} ms after its last damage). Profiles: $out"
