# shellcheck shell=bash
# What an installed Quorvel holds below its prefix (/usr in the package), and the checks that
# the package's (packaging/check-deb.sh) and `cmake --install`'s (tests/install/check_install.sh)
# share; sourced by both:
#   $binary_path $manual_path $copyright_path $desktop_path $metainfo_path  bin/quorvel, ...
#   "${icon_sizes[@]}"; icon_path 48 [NAME]    share/icons/hicolor/48x48/apps/quorvel.png
#   problem TEXT...                  "FAIL: TEXT" on stderr, counted
#   check_no_runpath FILE NAME       a problem when FILE has a RUNPATH or RPATH
#   end_of_checks WHAT               after any problem: "N problem(s) in WHAT", exit 1
# shellcheck disable=SC2034 # the names are the sourcing script's to use
app_id=org.example.Quorvel
binary_path=bin/quorvel
manual_path=share/man/man1/quorvel.1
copyright_path=share/doc/quorvel/copyright
desktop_path=share/applications/$app_id.desktop
metainfo_path=share/metainfo/$app_id.metainfo.xml
icon_sizes=(16 32 48 64 128 256)
icon_path() { echo "share/icons/hicolor/$1x$1/apps/${2:-quorvel}.png"; }

problems=0
problem() {
    echo "FAIL: $*" >&2
    problems=$((problems + 1))
}

# Qt comes from the system's library path; a RUNPATH would make the installed program look
# for libraries next to itself first.
check_no_runpath() {
    if readelf -d "$1" | grep -qE '\((RUNPATH|RPATH)\)'; then
        problem "$2 has a $(readelf -d "$1" | grep -E '\((RUNPATH|RPATH)\)')"
    fi
}

end_of_checks() {
    if ((problems)); then
        echo "$problems problem(s) in $1" >&2
        exit 1
    fi
}
