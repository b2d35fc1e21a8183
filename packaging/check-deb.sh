#!/usr/bin/env bash
# Reads the built quorvel packages with dpkg-deb and fails, naming every problem, unless the
# program's package holds the program (without RUNPATH, answering --version with the
# package's version), its manual page, changelog, copyright, menu entry, metadata and icons,
# depends on Qt and on the fonts it opens, and the -dbgsym package holds the program's debug
# information:
#   packaging/check-deb.sh build/package/quorvel_1.0.0_amd64.deb build/package/quorvel-dbgsym_1.0.0_amd64.deb
set -euo pipefail

deb=$1
dbgsym=$2
# shellcheck source=packaging/installed-files.sh
source "$(dirname "${BASH_SOURCE[0]}")/installed-files.sh"

field() { dpkg-deb --field "$deb" "$1"; }
# A relation field as a list of package names, versions dropped:
# "libc6 (>= 2.34), fonts-croscore" -> " libc6 fonts-croscore "
names() { echo " $(field "$1" | sed 's/([^)]*)//g; s/[,|]/ /g' | tr -s ' \n' ' ') "; }

[ "$(field Package)" = quorvel ] || problem "Package is '$(field Package)', not quorvel"
[ "$(field Section)" = education ] || problem "Section is '$(field Section)', not education"
[ "$(field Maintainer)" = "Equipe Quorvel <quorvel@example.org>" ] ||
    problem "Maintainer is '$(field Maintainer)'"

depends=$(names Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo libc6 \
    fonts-croscore fonts-dejavu-extra fonts-jura; do
    [[ $depends == *" $package "* ]] || problem "Depends lacks $package: $(field Depends)"
done
recommends=$(names Recommends)
for package in qt6-wayland qt6-translations-l10n; do
    [[ $recommends == *" $package "* ]] || problem "Recommends lacks $package"
done

listing=$(dpkg-deb --contents "$deb")
contents=$(awk '{print $NF}' <<<"$listing")
expected=("$binary_path" "$manual_path.gz" share/doc/quorvel/changelog.gz "$copyright_path"
    "$desktop_path" "$metainfo_path")
for size in "${icon_sizes[@]}"; do
    expected+=("$(icon_path "$size")")
done
for path in "${expected[@]/#/./usr/}"; do
    grep -qxF "$path" <<<"$contents" || problem "$path is not in the package"
done
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/quorvel$' <<<"$listing" ||
    problem "./usr/bin/quorvel is not an executable owned by root"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb --extract "$deb" "$work/deb"
dpkg-deb --extract "$dbgsym" "$work/dbgsym"
binary=$work/deb/usr/$binary_path
check_no_runpath "$binary" "usr/$binary_path"
answer=$("$binary" --version 2>&1 || true)
[ "$answer" = "quorvel $(field Version)" ] ||
    problem "usr/bin/quorvel --version says '$answer', the package is $(field Version)"
if readelf -S "$binary" | grep -q '\.debug_info'; then
    problem "usr/bin/quorvel is not stripped"
fi

build_id=$(readelf -n "$binary" | sed -n 's/^ *Build ID: //p')
debug=$work/dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug
[ "$(dpkg-deb --field "$dbgsym" Package)" = quorvel-dbgsym ] ||
    problem "$dbgsym is not quorvel-dbgsym"
if [ -z "$build_id" ] || [ ! -f "$debug" ]; then
    problem "the -dbgsym package has no debug file for build id '$build_id'"
elif ! readelf -S "$debug" 2>/dev/null | grep -q '\.debug_info'; then
    problem "${debug#"$work"/dbgsym} holds no debug information"
fi

end_of_checks "$deb"
echo "$deb: $(field Package) $(field Version) $(field Architecture); Depends: $(field Depends); Recommends: $(field Recommends)"
