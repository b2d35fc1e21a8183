#!/usr/bin/env bash
# Quorvel for 64-bit Windows, cross-built on Debian 12 with MinGW-w64:
#   packaging/windows/build.sh          the installer and the portable zip in build/windows/
#   packaging/windows/build.sh program  the program and its tests only (build/windows/bin)
#   packaging/windows/build.sh deps     only Qt and libjpeg-turbo for Windows (the cache)
# Qt 6.4.2 (Debian's qt6-base source, the version of the host's moc/uic/rcc) and libjpeg-turbo
# (Debian's source, static; the program and Qt's JPEG plugin, which only the tests use, link
# it in) are built once into a cache outside the clone, under a key made of their versions,
# their configure options and the compiler, and reused while the key holds:
#   ${QUORVEL_WINDOWS_CACHE:-/var/cache/quorvel/windows}/<key>      (as root)
#   ${QUORVEL_WINDOWS_CACHE:-~/.cache/quorvel/windows}/<key>        (otherwise)
# What it needs from Debian is installed with apt as root; otherwise one sudo line is printed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
root=$PWD
what=${1:-all}

# The faces' packages are those the Debian package depends on (debian/control).
# shellcheck source=scripts/debian-control.sh
source scripts/debian-control.sh
mapfile -t font_packages < <(control_packages Depends)
bash scripts/require-packages.sh cmake ninja-build dpkg-dev g++-mingw-w64-x86-64-posix \
    gcc-mingw-w64-x86-64-posix nasm nsis zip perl qt6-base-dev qt6-base-dev-tools \
    qt6-translations-l10n "${font_packages[@]}"

# jobs, cache, qt_version, jpeg_version and fetch_source, shared with the other cross build;
# the host's Qt and the sources' versions are the same Qt.
# shellcheck source=packaging/cross-build.sh
source packaging/cross-build.sh
cross_build_settings windows
toolchain=$root/cmake/toolchains/mingw-w64-x86_64.cmake

compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n1)
runtime=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)

# shellcheck disable=SC2054 # the commas are the linker option's own
qt_options=(
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DINPUT_opengl=no -DFEATURE_tabletevent=OFF
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_gif=OFF
    -DFEATURE_jpeg=ON -DFEATURE_system_jpeg=ON
    # Two caches built apart hold the same bytes: no link time in the DLLs' headers, no
    # compression time in the MIME database (Qt's perl script, not CMake's archiver), and the
    # work folder mapped to one name (prefix_map below).
    -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-insert-timestamp
    -DCMAKE_MODULE_LINKER_FLAGS=-Wl,--no-insert-timestamp
    -DQT_AVOID_CMAKE_ARCHIVING_API=ON
)
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)
# The work folder (sources, generated headers) as the compiled code names it (__FILE__ in
# Qt's pointer checks): the same wherever the cache is.
prefix_map() {
    echo "-DCMAKE_C_FLAGS=-ffile-prefix-map=$1=/work" "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=$1=/work"
}
key=$(printf '%s\n' "qt6-base $qt_version" "libjpeg-turbo $jpeg_version" "$compiler" \
    "mingw-w64 $runtime" "${qt_options[@]}" "${jpeg_options[@]}" "$(prefix_map WORK)" |
    sha256sum | cut -c1-16)
deps=$cache/$key
export QUORVEL_WINDOWS_DEPS=$deps/prefix

build_deps() {
    local work=$cache/work-$key
    rm -rf "$work" "$deps"
    mkdir -p "$work"
    local started=$SECONDS

    fetch_source libjpeg-turbo "$jpeg_version" "$work/src" "$cache/apt"
    # shellcheck disable=SC2046 # two words
    cmake -G Ninja -S "$(echo "$work"/src/libjpeg-turbo-*/)" -B "$work/jpeg" \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$deps/prefix" \
        "${jpeg_options[@]}" $(prefix_map "$work") >"$work/jpeg.log"
    cmake --build "$work/jpeg" -j "$jobs" >>"$work/jpeg.log"
    cmake --install "$work/jpeg" >>"$work/jpeg.log"
    echo "libjpeg-turbo $jpeg_version for Windows: $((SECONDS - started)) s"

    started=$SECONDS
    fetch_source qt6-base "$qt_version" "$work/src" "$cache/apt"
    local qt_src
    qt_src=$(echo "$work"/src/qt6-base-*/)
    # shellcheck disable=SC2046 # two words
    cmake -G Ninja -S "$qt_src" -B "$work/qt" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_INSTALL_PREFIX="$deps/prefix" "${qt_options[@]}" \
        $(prefix_map "$work") >"$work/qt.log"
    cmake --build "$work/qt" -j "$jobs" >>"$work/qt.log"
    cmake --install "$work/qt" >>"$work/qt.log"
    echo "Qt $qt_version for Windows: $((SECONDS - started)) s"

    printf '%s\n' "qt6-base $qt_version" "libjpeg-turbo $jpeg_version" "$compiler" \
        "mingw-w64 $runtime" >"$deps/recipe"
    rm -rf "$work"
}

# One build of a key at a time: a second build.sh (another clone, another user of the cache)
# waits for the first and then takes what it built.
mkdir -p "$cache"
exec 8>"$cache/$key.lock"
flock 8
if [ ! -f "$deps/recipe" ]; then
    echo "Building Qt and libjpeg-turbo for Windows into $deps (once for this key)"
    build_deps
else
    echo "Qt and libjpeg-turbo for Windows from the cache: $deps"
fi
flock -u 8
[ "$what" = deps ] && exit 0

# For the tests under Wine the cache's Qt is the Windows machine's Qt: MinGW's runtime beside
# its DLLs and its Portuguese texts where it looks for them, as in a Qt installed on Windows.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp -u "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name=$dll)")" "$deps/prefix/bin/"
done
mkdir -p "$deps/prefix/translations"
cp -u /usr/share/qt6/translations/qtbase_pt_BR.qm "$deps/prefix/translations/"

# The program and its tests, with the strict warnings as errors. The last commit's time stands
# for every file's: rcc writes it into the resources, and the zip and the installer carry it.
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct 2>/dev/null || echo 0)}
started=$SECONDS
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"
echo "Quorvel for Windows built: $((SECONDS - started)) s"
[ "$what" = program ] && exit 0

# The folder the user gets: cmake --install, stripped; then the zip and the installer.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
stage=build/windows/Quorvel
rm -rf "$stage"
cmake --install build/windows --prefix "$stage" --strip >/dev/null
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
bash packaging/windows/check-imports.sh "$stage"
find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

zip=build/windows/quorvel-$version-windows-x64.zip
rm -f "$zip"
(cd build/windows && find Quorvel -print | LC_ALL=C sort |
    TZ=UTC zip -X -q -9 -D "../../$zip" -@)
echo "$zip: $(du -h "$zip" | cut -f1)"

# The uninstaller's list: every file, then every folder, deepest first.
list=build/windows/uninstall-files.nsh
{
    (cd "$stage" && find . -type f | LC_ALL=C sort) | sed 's|^\./||; s|/|\\|g' |
        while read -r file; do echo "    Delete \"\$INSTDIR\\$file\""; done
    (cd "$stage" && find . -mindepth 1 -type d | LC_ALL=C sort -r) | sed 's|^\./||; s|/|\\|g' |
        while read -r dir; do echo "    RMDir \"\$INSTDIR\\$dir\""; done
} >"$list"
setup=build/windows/quorvel-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$root" -DSTAGE="$root/$stage" \
    -DOUTFILE="$root/$setup" -DUNINSTALL_LIST="$root/$list" \
    -DSIZE_KB="$(du -sk "$stage" | cut -f1)" packaging/windows/installer.nsi
echo "$setup: $(du -h "$setup" | cut -f1)"
