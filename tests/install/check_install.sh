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
id=org.example.Quorvel
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

if [ ! -f "$tree/CMakeCache.txt" ]; then
    cmake -S "$source" -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BUILD_TESTS=OFF \
        -DQUORVEL_BUILD_BENCHMARKS=OFF -DQUORVEL_BUILD_TOOLS=OFF >/dev/null
fi
cmake --build "$tree" --target quorvel >/dev/null
cmake --install "$tree" --prefix "$prefix" >/dev/null

problems=0
problem() {
    echo "FAIL: $*" >&2
    problems=$((problems + 1))
}

binary=$prefix/bin/quorvel
desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml

[ -x "$binary" ] || problem "bin/quorvel is missing or not executable"
file -b "$binary" | grep -q '^ELF' || problem "bin/quorvel is not an ELF executable"
# Qt comes from the system's library path; a RUNPATH would make the installed program look
# for libraries next to itself first.
if readelf -d "$binary" | grep -qE '\((RUNPATH|RPATH)\)'; then
    problem "bin/quorvel has a $(readelf -d "$binary" | grep -E '\((RUNPATH|RPATH)\)')"
fi
version=$("$binary" --version | sed -n 's/^quorvel \([0-9][0-9.]*\)$/\1/p')
[ -n "$version" ] || problem "bin/quorvel --version does not answer 'quorvel <version>'"

manual=$prefix/share/man/man1/quorvel.1
if [ -f "$manual" ]; then
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$manual" 2>&1 >/dev/null)
    [ -z "$warnings" ] || problem "man reports on quorvel.1: $warnings"
    grep -q "^\.TH QUORVEL 1 .*\"Quorvel $version\"" "$manual" ||
        problem "quorvel.1 does not carry the program's version"
else
    problem "share/man/man1/quorvel.1 is missing"
fi
[ -f "$prefix/share/doc/quorvel/copyright" ] || problem "share/doc/quorvel/copyright is missing"

if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || problem "desktop-file-validate rejects $id.desktop"
    # The menu runs Exec from PATH and looks Icon up in the icon theme: both must name what
    # was installed.
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$prefix/bin/$exec_program" ] || problem "Exec=$exec_program is not in bin/"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
else
    problem "share/applications/$id.desktop is missing"
    icon=quorvel
fi

for size in 16 32 48 64 128 256; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
    if [ -f "$png" ]; then
        file -b "$png" | grep -q "^PNG image data, $size x $size," ||
            problem "$png is not a $size × $size PNG: $(file -b "$png")"
    else
        problem "the ${size}x${size} icon $icon.png is missing"
    fi
done

if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net --strict "$metainfo" ||
        problem "appstreamcli rejects $id.metainfo.xml"
    # The tree check also follows the metainfo's launchable to the installed desktop entry.
    appstreamcli validate-tree --no-net --strict "$prefix" ||
        problem "appstreamcli rejects the installed tree"
else
    problem "share/metainfo/$id.metainfo.xml is missing"
fi

if ((problems)); then
    echo "$problems problem(s) in the installed tree" >&2
    exit 1
fi
echo "installed tree is complete and valid"
