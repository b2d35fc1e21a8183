# shellcheck shell=bash
# Sourced by the scripts that run on an X display of their own (bench/startup/, packaging/):
#   on_private_xvfb WxHxD SCRIPT [ARG...]
# runs `bash SCRIPT ARG...` again on an Xvfb with that screen, which scripts/private-servers.sh
# starts on a free display and ends when SCRIPT ends, and does not come back; in that second
# run (QUORVEL_ON_PRIVATE_XVFB is set) it returns at once.
on_private_xvfb() {
    if [ -n "${QUORVEL_ON_PRIVATE_XVFB:-}" ]; then
        return 0
    fi
    local screen=$1 servers
    shift
    servers=$(dirname "${BASH_SOURCE[0]}")/private-servers.sh
    QUORVEL_ON_PRIVATE_XVFB=1 exec bash "$servers" --xvfb="$screen" -- bash "$@"
}
