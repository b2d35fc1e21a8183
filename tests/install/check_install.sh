#!/usr/bin/env bash
# Installs a build tree into a scratch prefix, the way `cmake --install` does for a user, and
# checks what a desktop needs to list and start the program:
#   check_install.sh <build dir>
# Fails, naming every problem, if a file is missing or a validator objects.
set -euo pipefail

build=$1
id=org.example.Quorvel
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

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
