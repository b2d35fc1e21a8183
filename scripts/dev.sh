#!/usr/bin/env bash
# Sets up a Debian 12 machine for Quorvel, builds it, and then runs the program or the tests.
#   scripts/dev.sh run     install what building and running need, build the program, start it
#   scripts/dev.sh test    install what the tests need too, build everything, run every test
#                          headless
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

# shellcheck source=scripts/debian-control.sh
source scripts/debian-control.sh
# Building: CMake, Qt, libjpeg, libpng (what debian/control's Build-Depends names), the
# compiler, Ninja and git.
mapfile -t build < <(control_packages Build-Depends)
build+=(ninja-build g++ git)
# Running: what the package depends on and recommends: the faces the window draws with, native
# Wayland, Qt's own texts in Portuguese.
mapfile -t runtime < <(control_packages Depends && control_packages Recommends)
# Tests: Google Benchmark, Xvfb and the X tools, real window managers (Enlightenment too) and
# Wayland compositors (weston, mutter, kwin_wayland with its Breeze frames, sway), the desktop
# themes students use (GTK's dark preference, Adwaita-Dark, Breeze Dark's colours, qt6ct),
# the accessibility bus, the desktop-file, AppStream and manual-page checkers.
tests=(
    libbenchmark-dev
    xvfb xauth x11-utils x11-xserver-utils libx11-dev libxdamage-dev libxext-dev
    openbox xfwm4 metacity enlightenment wmctrl
    weston mutter kwin-wayland kwin-style-breeze sway
    qt6-gtk-platformtheme adwaita-qt6 kde-style-breeze qt6ct
    at-spi2-core dbus dbus-x11 python3-pyatspi python3-xlib
    desktop-file-utils appstream man-db file
    xdotool
)

packages=("${build[@]}" "${runtime[@]}")
[ "$mode" = run ] || packages+=("${tests[@]}")
bash scripts/require-packages.sh "${packages[@]}"

# A build tree made by another user (often root, through sudo) cannot be written here. The
# install manifest that `sudo cmake --install` leaves is the one exception: the build never
# writes it.
if [ -d build ]; then
    foreign=$(find build -maxdepth 2 ! -user "$(id -u)" ! -name 'install_manifest*.txt' \
        -print -quit)
    if [ -n "$foreign" ]; then
        owner=$(stat -c %U "$foreign")
        if [ "$(id -u)" -eq 0 ]; then
            echo "scripts/dev.sh: $foreign belongs to $owner: run scripts/dev.sh as $owner (the packages are installed now), so that the build stays theirs." >&2
        else
            echo "scripts/dev.sh: $foreign belongs to $owner, not $(id -un): fix it with  sudo chown -R $(id -un): build  and run again." >&2
        fi
        exit 1
    fi
fi

cmake --preset default >/dev/null
if [ "$mode" = run ]; then
    cmake --build --preset default --target quorvel
    exec build/default/src/app/quorvel
fi

cmake --build --preset default
ctest --preset default --parallel "$(nproc)"
