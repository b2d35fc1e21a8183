#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorvel, builds it, and then runs the program or the tests.
#   scripts/dev.sh run     install what is missing, build, start the program
#   scripts/dev.sh test    install what is missing, build, run every test headless
# Safe to run again: installs only what is missing and builds incrementally.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=${1:-}
case "$mode" in
run | test) ;;
*)
    echo "usage: scripts/dev.sh run|test" >&2
    exit 2
    ;;
esac

# Build and run time: compiler, Qt, libjpeg, fonts. Tests: Xvfb, the accessibility bus,
# desktop-file and AppStream validators, Debian packaging, Google Benchmark.
packages=(
    cmake ninja-build g++ git pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev libjpeg62-turbo-dev qt6-translations-l10n
    fonts-croscore fonts-dejavu-core fonts-jura
    libbenchmark-dev
    clang libclang-rt-dev
    xvfb xauth x11-utils libx11-dev libxdamage-dev libxext-dev
    at-spi2-core dbus dbus-x11 python3-pyatspi
    desktop-file-utils appstream dpkg-dev file
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q '^install ok installed$'; then
        missing+=("$package")
    fi
done
if ((${#missing[@]})); then
    if [ "$(id -u)" -eq 0 ]; then
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        echo "Quorvel needs these Debian packages; install them with:" >&2
        echo "sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
fi

cmake --preset default >/dev/null
cmake --build --preset default

if [ "$mode" = run ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "quorvel: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
        exit 1
    fi
    exec build/default/src/app/quorvel
fi

ctest --preset default --parallel "$(nproc)"
