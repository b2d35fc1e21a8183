#!/usr/bin/env bash
# Installs the program into a scratch prefix, the way `cmake --install` does for a user, and
# checks what a desktop needs to list and start the program:
#   check_install.sh <source dir> <tree dir>
# The program is built in a tree of its own (configured on the first run, then incremental),
# so that the install manifest of the user's build (build/default/install_manifest.txt)
# stays the record of the user's own install.
# Fails, naming every problem, if a file is missing or a validator objects.
set -euo pipefail

source=$1
tree=$2
# shellcheck source=packaging/installed-files.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../packaging/installed-files.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if [ ! -f "$tree/CMakeCache.txt" ]; then
    cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF \
        -DQUORVEL_BUILD_BENCHMARKS=OFF -DQUORVEL_BUILD_TOOLS=OFF >/dev/null
fi
cmake --build "$tree" --target quorvel >/dev/null
cmake --install "$tree" --prefix "$prefix" >/dev/null

binary=$prefix/$binary_path
desktop=$prefix/$desktop_path
metainfo=$prefix/$metainfo_path

[ -x "$binary" ] || problem "$binary_path is missing or not executable"
file -b "$binary" | grep -q '^ELF' || problem "$binary_path is not an ELF executable"
check_no_runpath "$binary" "$binary_path"
version=$("$binary" --version | sed -n 's/^quorvel \([0-9][0-9.]*\)$/\1/p')
[ -n "$version" ] || problem "$binary_path --version does not answer 'quorvel <version>'"

manual=$prefix/$manual_path
if [ -f "$manual" ]; then
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || problem "man reports on quorvel.1: $warnings"
    grep -q "^\.TH QUORVEL 1 .*\"Quorvel $version\"" "$manual" ||
        problem "quorvel.1 does not carry the program's version"
else
    problem "$manual_path is missing"
fi
[ -f "$prefix/$copyright_path" ] || problem "$copyright_path is missing"

if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || problem "desktop-file-validate rejects $app_id.desktop"
    # The menu runs Exec from PATH and looks Icon up in the icon theme: both must name what
    # was installed.
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$prefix/bin/$exec_program" ] || problem "Exec=$exec_program is not in bin/"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
else
    problem "$desktop_path is missing"
    icon=quorvel
fi

for size in "${icon_sizes[@]}"; do
    png=$prefix/$(icon_path "$size" "$icon")
    if [ -f "$png" ]; then
        file -b "$png" | grep -q "^PNG image data, $size x $size," ||
            problem "$png is not a $size × $size PNG: $(file -b "$png")"
    else
        problem "the ${size}x${size} icon $icon.png is missing"
    fi
done

if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net --strict "$metainfo" ||
        problem "appstreamcli rejects $app_id.metainfo.xml"
    # The tree check also follows the metainfo's launchable to the installed desktop entry.
    appstreamcli validate-tree --no-net --strict "$prefix" ||
        problem "appstreamcli rejects the installed tree"
else
    problem "$metainfo_path is missing"
fi

end_of_checks "the installed tree"
echo "installed tree is complete and valid"
