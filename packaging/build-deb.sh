#!/usr/bin/env bash
# Builds the Debian packages the way Debian builds them (dpkg-buildpackage, debhelper, the
# rules in debian/) from this clone's files, and checks them with lintian and check-deb.sh:
#   packaging/build-deb.sh
#     -> build/package/quorvel_<version>_<arch>.deb and quorvel-dbgsym_<version>_<arch>.deb
# The build happens in a fresh copy under build/package/ and writes nothing outside
# build/package/. Two runs of the same files give byte-identical packages, wherever the
# clone is: the time stamps come from debian/changelog (SOURCE_DATE_EPOCH), the build path is
# mapped away (dpkg-buildflags' reproducible features).
# Installs what the build needs when run as root; otherwise prints the one sudo line.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
clone=$PWD

# What the build needs, as one apt dependency list: the packaging tools and debian/control's
# Build-Depends, so that a missing piece is installed (or named) in one go.
# shellcheck source=scripts/debian-control.sh
source scripts/debian-control.sh
needs="build-essential, dpkg-dev, debhelper, lintian, git, $(control_relations Build-Depends)"
tools_present() {
    for tool in dpkg-buildpackage dpkg-checkbuilddeps dh lintian git; do
        command -v "$tool" >/dev/null || return 1
    done
}
if ! tools_present || ! dpkg-checkbuilddeps debian/control 2>/dev/null; then
    if [ "$(id -u)" -eq 0 ]; then
        DEBIAN_FRONTEND=noninteractive apt-get satisfy -y -qq --no-install-recommends \
            -o DPkg::Lock::Timeout=600 "$needs" ||
            { apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get satisfy -y -qq \
                --no-install-recommends -o DPkg::Lock::Timeout=600 "$needs"; }
    else
        echo "The package build needs Debian packages; install them with:" >&2
        echo "sudo apt-get satisfy -y --no-install-recommends \"$needs\"" >&2
        exit 1
    fi
fi

version=$(dpkg-parsechangelog -l debian/changelog -S Version)
out=$clone/build/package
tree=$out/quorvel-$version
rm -rf "$out"
mkdir -p "$tree" "$out/tmp"

# The clone's own files, committed or not, without what git ignores (build/ among them);
# from an unpacked source tarball, everything but build/.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            [ -e "$file" ] && printf '%s\0' "$file"
        done |
        tar --null --files-from=- -cf - | tar -xf - -C "$tree"
else
    tar --exclude=./build -cf - . | tar -xf - -C "$tree"
fi

cd "$tree"

# Temporary files of the compiler and of debhelper stay in the build folder too.
export TMPDIR=$out/tmp
dpkg-buildpackage -b -us -uc >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    echo "build-deb: dpkg-buildpackage failed; the whole log is $out/build.log" >&2
    exit 1
}
cd "$clone"

shopt -s nullglob
debs=("$out"/quorvel_*.deb)
dbgsym=("$out"/quorvel-dbgsym_*.deb)
if ((${#debs[@]} != 1 || ${#dbgsym[@]} != 1)); then
    echo "build-deb: expected one quorvel and one quorvel-dbgsym package in $out" >&2
    exit 1
fi

# No error or warning, and none of the hardening tags (which lintian gives as information).
lintian_log=$out/lintian.log
lintian --pedantic -I --fail-on error,warning "${debs[0]}" "${dbgsym[0]}" | tee "$lintian_log"
if grep -q 'hardening' "$lintian_log"; then
    echo "build-deb: lintian reports on the hardening" >&2
    exit 1
fi

bash packaging/check-deb.sh "${debs[0]}" "${dbgsym[0]}"
sha256sum "${debs[0]#"$clone"/}" "${dbgsym[0]#"$clone"/}"
