#!/usr/bin/env bash
# Builds the libFuzzer targets (preset `fuzz`) and runs each one for a bounded time on a scratch
# copy of its seed corpus, so fuzz/corpus stays as committed. Fails on the first crash.
#   bash fuzz/run.sh                       every target, 60 s each
#   bash fuzz/run.sh 600 fuzz_jpeg         one target, ten minutes
#   FUZZ_WORK=/tmp/campaign bash fuzz/run.sh 3600
#                                          keep the grown corpora in /tmp/campaign to go on later
# Crash inputs are written to build/fuzz/artifacts/; replay one with
#   build/fuzz/fuzz/<target> build/fuzz/artifacts/<target>-crash-<hash>
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

seconds=${1:-60}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
    targets=(fuzz_strtoint fuzz_floattostr fuzz_jpeg fuzz_icon)
fi

# libFuzzer comes with clang's runtime: installed as root, otherwise named in one sudo line.
bash scripts/require-packages.sh clang libclang-rt-dev cmake ninja-build
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

if [ -n "${FUZZ_WORK:-}" ]; then
    work=$FUZZ_WORK
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
artifacts=build/fuzz/artifacts
mkdir -p "$artifacts"

for target in "${targets[@]}"; do
    corpus=$work/$target
    if [ ! -d "$corpus" ]; then
        cp -r "fuzz/corpus/$target" "$corpus"
    fi
    options=(-max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/$target-")
    case $target in
    fuzz_strtoint) options+=(-dict=fuzz/strtoint.dict) ;;
    fuzz_floattostr) options+=(-max_len=8) ;;
    # Whole process at most 1 GiB (address sanitizer's shadow and quarantine included; runs
    # peak at about 500 to 550 MiB); no single allocation above 64 MiB (the largest accepted
    # picture, 2048 x 2048 at 4 bytes a pixel, needs 16 MiB).
    fuzz_jpeg) options+=(-dict=fuzz/jpeg.dict -max_len=65536 -rss_limit_mb=1024 -malloc_limit_mb=64) ;;
    fuzz_icon) options+=(-max_len=16384 -rss_limit_mb=1024) ;;
    esac
    echo "== $target: ${seconds} s on $(find "$corpus" -type f | wc -l) inputs"
    "build/fuzz/fuzz/$target" "${options[@]}" "$corpus"
done
