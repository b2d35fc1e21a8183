#!/usr/bin/env bash
# Quorvel for the browser (Qt for WebAssembly), built on Debian 12 with Debian's emscripten:
#   packaging/web/build.sh          the page in build/web/ (quorvel.html, .js, .wasm, fonts)
#   packaging/web/build.sh deps     only Qt and libjpeg-turbo for WebAssembly (the cache)
#   packaging/web/build.sh program  those and the program (build/web-wasm/), no page
# Qt 6.4.2 (Debian's qt6-base source, the version of the host's moc/uic/rcc) and libjpeg-turbo
# (Debian's source) are built once, statically, into a cache outside the clone, named by a key
# made of their versions, their configure options and the compiler, and reused while it holds:
#   ${QUORVEL_WEB_CACHE:-/var/cache/quorvel/web}/<key>      (as root)
#   ${QUORVEL_WEB_CACHE:-~/.cache/quorvel/web}/<key>        (otherwise)
# What it needs from Debian is installed with apt as root; otherwise one sudo line is printed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
what=${1:-all}

# The faces' packages are those the Debian package depends on (debian/control).
# shellcheck source=scripts/debian-control.sh
source scripts/debian-control.sh
mapfile -t font_packages < <(control_packages Depends)
bash scripts/require-packages.sh cmake ninja-build dpkg-dev emscripten nodejs python3 \
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n "${font_packages[@]}" brotli gzip

# jobs, cache, qt_version, jpeg_version and fetch_source, shared with the other cross build.
# shellcheck source=packaging/cross-build.sh
source packaging/cross-build.sh
cross_build_settings web

# Debian's emscripten reads its JavaScript modules (acorn, terser) from Debian's node folder,
# where a node from elsewhere does not look.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

compiler="emscripten $(dpkg-query -W -f='${Version}' emscripten)"

# Qt 6.4 draws its browser windows with WebGL, so OpenGL ES 2 stays; threads would need
# cross-origin isolation headers that a plain school web server does not send.
qt_options=(
    -platform wasm-emscripten -qt-host-path /usr -static -release -optimize-size
    -no-feature-thread -opengl es2 -nomake examples -nomake tests
    -no-feature-network -no-feature-sql -no-dbus -no-feature-testlib -no-feature-xml
    -no-feature-printsupport -no-feature-concurrent -no-feature-jpeg -no-feature-gif
)
jpeg_options=(-DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
    -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
    # CMake's size checks misread under emscripten ("Cannot determine word size"): wasm32.
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4)
key=$(printf '%s\n' "qt6-base $qt_version" "libjpeg-turbo $jpeg_version" "$compiler" \
    "${qt_options[@]}" "${jpeg_options[@]}" | sha256sum | cut -c1-16)
deps=$cache/$key

# Qt's CMake finds emscripten through an emsdk folder: $EMSDK/.emscripten names the root
# below it, where emcc and the toolchain file are. Debian has none; links make one.
emsdk=$deps/emsdk
make_emsdk() {
    local em=$emsdk/upstream/emscripten
    rm -rf "$emsdk"
    mkdir -p "$em"
    for entry in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
        ln -s "$entry" "$em/"
    done
    for tool in emcc em++ emar emranlib emcmake emconfigure emmake em-config; do
        ln -s "/usr/bin/$tool" "$em/$tool"
    done
    echo "EMSCRIPTEN_ROOT = 'upstream/emscripten'" >"$emsdk/.emscripten"
}

build_deps() {
    local work=$cache/work-$key
    rm -rf "$work" "$deps"
    mkdir -p "$work"
    make_emsdk
    export EMSDK=$emsdk
    local started=$SECONDS

    fetch_source libjpeg-turbo "$jpeg_version" "$work/src" "$cache/apt"
    emcmake cmake -G Ninja -S "$(echo "$work"/src/libjpeg-turbo-*/)" -B "$work/jpeg" \
        -DCMAKE_INSTALL_PREFIX="$deps/jpeg" "${jpeg_options[@]}" >"$work/jpeg.log" 2>&1 ||
        { tail -n 30 "$work/jpeg.log"; exit 1; }
    cmake --build "$work/jpeg" -j "$jobs" >>"$work/jpeg.log" 2>&1 ||
        { tail -n 30 "$work/jpeg.log"; exit 1; }
    cmake --install "$work/jpeg" >>"$work/jpeg.log"
    echo "libjpeg-turbo $jpeg_version for WebAssembly: $((SECONDS - started)) s"

    started=$SECONDS
    fetch_source qt6-base "$qt_version" "$work/src" "$cache/apt"
    mkdir -p "$work/qt"
    (cd "$work/qt" && "$(echo "$work"/src/qt6-base-*/)configure" -prefix "$deps/qt" \
        "${qt_options[@]}" -- -G Ninja \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$work/qt.log" 2>&1 ||
        { tail -n 40 "$work/qt.log"; exit 1; }
    cmake --build "$work/qt" -j "$jobs" >>"$work/qt.log" 2>&1 ||
        { grep -m 20 -B 2 -A 10 'error' "$work/qt.log"; exit 1; }
    cmake --install "$work/qt" >>"$work/qt.log"
    echo "Qt $qt_version for WebAssembly: $((SECONDS - started)) s"

    printf '%s\n' "qt6-base $qt_version" "libjpeg-turbo $jpeg_version" "$compiler" \
        "${qt_options[@]}" "${jpeg_options[@]}" >"$deps/recipe"
    rm -rf "$work"
}

if [ ! -f "$deps/recipe" ]; then
    echo "Building Qt and libjpeg-turbo for WebAssembly into $deps (once for this key)"
    build_deps
else
    echo "Qt and libjpeg-turbo for WebAssembly from the cache: $deps"
fi
[ "$what" = deps ] && exit 0
export EMSDK=$emsdk
export QUORVEL_WEB_DEPS=$deps

# The program, with the strict warnings as errors.
started=$SECONDS
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" --target quorvel
echo "Quorvel for the browser built: $((SECONDS - started)) s"
[ "$what" = program ] && exit 0

# The page's folder: everything it loads is in it, by relative paths, so any web server can
# host it as it is. The faces are the files of the one table of them (src/app/controls/Fonts.h).
out=build/web
rm -rf "$out"
mkdir -p "$out/fonts" "$out/icons" "$out/licenses"
cp build/web-wasm/src/app/quorvel.js build/web-wasm/src/app/quorvel.wasm "$out/"
faces=()
for face in $(grep -o '"/usr/share/fonts/[^"]*"' src/app/controls/Fonts.h | tr -d '"'); do
    cp "$face" "$out/fonts/"
    faces+=("\"$(basename "$face")\"")
    package=$(dpkg-query -S "$face" | cut -d: -f1)
    cp "/usr/share/doc/$package/copyright" "$out/licenses/$package.txt"
done
list=$(IFS=,; echo "${faces[*]}")
sed "s|@FACES@|${list//,/, }|" packaging/web/quorvel.html >"$out/quorvel.html"
cp assets/quorvel.ico "$out/icons/"
for size in 48 64 128 256; do
    icon=assets/icons/hicolor/${size}x${size}/apps/quorvel.png
    [ ! -f "$icon" ] || cp "$icon" "$out/icons/quorvel-$size.png"
done
cp debian/copyright "$out/licenses/quorvel.txt"
cp LICENSE "$out/licenses/GPL-3.txt"
for package in libqt6core6 libjpeg62-turbo; do
    [ ! -f "/usr/share/doc/$package/copyright" ] ||
        cp "/usr/share/doc/$package/copyright" "$out/licenses/$package.txt"
done
cp packaging/web/README.txt "$out/"

# Precompressed beside each file, for servers that send them (gzip_static, brotli_static,
# Apache's MultiViews); a server without them sends the plain files.
find "$out" -type f \( -name '*.wasm' -o -name '*.js' -o -name '*.html' -o -name '*.ttf' \
    -o -name '*.otf' -o -name '*.ico' \) -print0 |
    xargs -0 -P "$jobs" -I {} sh -c 'gzip -9 -n -k -f "$1" && brotli -q 11 -k -f "$1"' - {}

echo "$out:"
for file in quorvel.html quorvel.js quorvel.wasm; do
    printf '  %-13s %9d bytes, gzip %9d, brotli %9d\n' "$file" "$(stat -c %s "$out/$file")" \
        "$(stat -c %s "$out/$file.gz")" "$(stat -c %s "$out/$file.br")"
done
fonts=$(cat "$out"/fonts/*.ttf "$out"/fonts/*.otf | wc -c)
fonts_gz=$(cat "$out"/fonts/*.gz | wc -c)
printf '  %-13s %9d bytes, gzip %9d\n' "fonts/" "$fonts" "$fonts_gz"
