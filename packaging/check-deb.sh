#!/usr/bin/env bash
# Reads a built quorvel .deb with dpkg-deb and fails, naming every problem, unless it holds the
# program, its menu entry, metadata and icons, and depends on Qt and on the fonts it opens.
#   packaging/check-deb.sh build/package/quorvel_1.0.0_amd64.deb
set -euo pipefail

deb=$1
problems=0
problem() {
    echo "FAIL: $*" >&2
    problems=$((problems + 1))
}

field() { dpkg-deb --field "$deb" "$1"; }

[ "$(field Package)" = quorvel ] || problem "Package is '$(field Package)', not quorvel"
[ "$(field Section)" = education ] || problem "Section is '$(field Section)', not education"
[ "$(field Maintainer)" = "Equipe Quorvel <quorvel@example.org>" ] ||
    problem "Maintainer is '$(field Maintainer)'"

# Depends as a list of package names, versions dropped: "libc6 (>= 2.34), fonts-croscore" -> libc6 fonts-croscore
depends=" $(field Depends | sed 's/([^)]*)//g; s/[,|]/ /g' | tr -s ' ') "
for package in libqt6widgets6 libqt6core6 libc6 fonts-croscore fonts-dejavu-core fonts-jura; do
    [[ $depends == *" $package "* ]] || problem "Depends lacks $package: $(field Depends)"
done

listing=$(dpkg-deb --contents "$deb")
contents=$(awk '{print $NF}' <<<"$listing")
expected=(
    ./usr/bin/quorvel
    ./usr/share/applications/org.example.Quorvel.desktop
    ./usr/share/metainfo/org.example.Quorvel.metainfo.xml
    ./usr/share/doc/quorvel/copyright
)
for size in 16 32 48 64 128 256; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/quorvel.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" <<<"$contents" || problem "$path is not in the package"
done
grep -q '^-rwxr-xr-x root/root .* \./usr/bin/quorvel$' <<<"$listing" ||
    problem "./usr/bin/quorvel is not an executable owned by root"

if ((problems)); then
    echo "$problems problem(s) in $deb" >&2
    exit 1
fi
echo "$deb: $(field Package) $(field Version) $(field Architecture); Depends: $(field Depends)"
