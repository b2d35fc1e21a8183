# shellcheck shell=bash
# The steps run.sh and callgrind.sh share; sourced by them.
#   on_private_xvfb WxHxD SCRIPT ARG...    (scripts/on-private-xvfb.sh)
# shellcheck source=scripts/on-private-xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/on-private-xvfb.sh"

#   build_targets BUILD_DIR LOG TARGET...
# from the repository's top folder: builds the targets, RelWithDebInfo, with the default
# preset, or into QUORVEL_BUILD_DIR when that is set (BUILD_DIR is then that folder); quiet
# unless the build fails, which prints LOG.
build_targets() {
    local build=$1 log=$2
    shift 2
    local configure compile
    if [ -n "${QUORVEL_BUILD_DIR:-}" ]; then
        configure=(cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo)
        compile=(cmake --build "$build" --target "$@")
    else
        configure=(cmake --preset default)
        compile=(cmake --build --preset default --target "$@")
    fi
    if ! { "${configure[@]}" && "${compile[@]}"; } >"$log" 2>&1; then
        cat "$log" >&2
        exit 1
    fi
}
