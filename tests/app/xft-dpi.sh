#!/usr/bin/env bash
# Runs a command on the X display in DISPLAY with its Xft.dpi resource set, as a desktop's
# display settings set it, and named in QUORVEL_XFT_DPI:
#   tests/app/xft-dpi.sh DPI COMMAND [ARG...]
# Exits 77 (skipped) without xrdb, else with the command's code.
set -euo pipefail
if (($# < 2)); then
    echo "usage: tests/app/xft-dpi.sh DPI COMMAND [ARG...]" >&2
    exit 2
fi
if ! command -v xrdb >/dev/null; then
    echo "xft-dpi.sh: xrdb is not installed (x11-xserver-utils; scripts/dev.sh test installs it)"
    exit 77
fi
dpi=$1
shift
printf 'Xft.dpi: %s\n' "$dpi" | xrdb -merge -nocpp
export QUORVEL_XFT_DPI=$dpi
exec "$@"
