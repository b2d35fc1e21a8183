# shellcheck shell=bash
# What the cross builds (packaging/windows/build.sh, packaging/web/build.sh) share; sourced by
# them in the repository's top folder:
#   cross_build_settings NAME
# sets jobs (QUORVEL_JOBS, else the cores, at most 8), cache (QUORVEL_<NAME>_CACHE, else
# /var/cache/quorvel/<name> as root, ~/.cache/quorvel/<name> otherwise), and the versions of
# Debian's sources that the build is made of: qt_version (the host's Qt, whose moc, uic and rcc
# the build runs) and jpeg_version (libjpeg-turbo), from the installed or the available package.
# shellcheck disable=SC2034 # the settings are the sourcing build's
cross_build_settings() {
    local name=${1,,} variable=QUORVEL_${1^^}_CACHE
    jobs=${QUORVEL_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}
    if [ "$(id -u)" -eq 0 ]; then
        cache=${!variable:-/var/cache/quorvel/$name}
    else
        cache=${!variable:-${XDG_CACHE_HOME:-$HOME/.cache}/quorvel/$name}
    fi
    qt_version=$(dpkg-query -W -f='${source:Version}' qt6-base-dev)
    jpeg_version=$(dpkg-query -W -f='${source:Version}' libjpeg62-turbo-dev 2>/dev/null || true)
    [ -n "$jpeg_version" ] || jpeg_version=$(apt-cache show --no-all-versions libjpeg62-turbo-dev |
        sed -n 's/^Version: //p')
}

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
