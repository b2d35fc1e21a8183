# shellcheck shell=bash
# Sourced by the cross builds (packaging/windows/build.sh, packaging/web/build.sh):
#   fetch_source PACKAGE VERSION DESTINATION APT_DIR
# unpacks Debian's source package PACKAGE=VERSION into DESTINATION, through a private apt
# directory APT_DIR with a deb-src line, so the machine's own apt configuration is left as it is.
# The package lists are read again when they are missing or no longer hold the version asked
# for. Exits on failure.
fetch_source() {
    local apt=$4
    mkdir -p "$apt/lists/partial" "$apt/archives/partial" "$3"
    if [ ! -f "$apt/sources.list" ]; then
        echo "deb-src http://deb.debian.org/debian bookworm main" >"$apt/sources.list"
        echo "deb-src http://deb.debian.org/debian-security bookworm-security main" \
            >>"$apt/sources.list"
    fi
    local options=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
        -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt" -o Debug::NoLocking=1)
    for attempt in cached updated; do
        if [ "$attempt" = updated ] || ! compgen -G "$apt/lists/*Sources*" >/dev/null; then
            apt-get "${options[@]}" update -qq
        fi
        (cd "$3" && apt-get "${options[@]}" source -qq "$1=$2" 2>&1 |
            grep -v '^W: Download is performed unsandboxed' || true)
        ! compgen -G "$3/$1-*/debian" >/dev/null || return 0
    done
    echo "apt-get source $1=$2 failed" >&2
    exit 1
}
