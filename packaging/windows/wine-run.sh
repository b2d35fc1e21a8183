#!/usr/bin/env bash
# Runs a Windows program of the build under Wine, as CTest's cross-compiling emulator:
#   wine-run.sh QT_PREFIX SOURCE_DIR PROGRAM.exe [argument...]
# in a Wine prefix of the build's own (build/windows/wine/<locale>), made on first use, that is
# a Windows machine and nothing of this one: no Z: drive (no host file system), none of the
# host's fonts, only S: = the clone (the build is under it) and Q: = the Windows Qt.
# The user's regional settings follow LC_ALL as Wine maps it (pt_BR.UTF-8: pt-BR, "," as the
# decimal symbol; C: en-US, "."); each locale has its own prefix, because Wine rewrites the
# prefix's regional settings whenever the locale it starts under changes.
# Wine passes no QT_* variable on to Windows programs; WINEQT_* arrives as QT_*.
#   QT_QPA_PLATFORM=offscreen LC_ALL=C wine-run.sh ... tst_numbers.exe
set -euo pipefail
qt=$1 source=$2 program=$3
shift 3

locale=${LC_ALL:-C}
locale=${locale%%.*}
build=$source/build/windows
export WINEPREFIX=$build/wine/$locale
export WINEARCH=win64 WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install dialogs, no menu entries written into the host's desktop.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Fontconfig with Wine's own fonts alone (its Tahoma, MS Sans Serif, ...: what a clean Windows
# has), none of this machine's.
fonts=$build/wine/fonts.conf
mkdir -p "$build/wine"
[ -f "$fonts" ] ||
    printf '<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/wine/fonts</dir></fontconfig>\n' \
        >"$fonts"
export FONTCONFIG_FILE=$fonts

if [ ! -f "$WINEPREFIX/.quorvel-ready" ]; then
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.quorvel-ready" ]; then
            rm -rf "$WINEPREFIX"
            wineboot --init >/dev/null 2>&1
            wineserver --wait
            rm -f "$WINEPREFIX/dosdevices/z:"
            ln -sfn "$source" "$WINEPREFIX/dosdevices/s:"
            ln -sfn "$qt" "$WINEPREFIX/dosdevices/q:"
            touch "$WINEPREFIX/.quorvel-ready"
        fi
    ) 9>"$build/wine/$locale.lock"
fi

# The program by its Windows path on S:.
case $program in
"$source"/*) program="S:${program#"$source"}" ;;
*) echo "wine-run.sh: $program is not inside $source" >&2; exit 2 ;;
esac
program=${program//\//\\}

while IFS='=' read -r name value; do
    export "WINE$name=$value"
done < <(env | grep '^QT_' || true)
# Qt's logs and QtTest's results to the handles CTest reads, not to the debugger's output
# (where a Windows program with no console of its own sends them).
export WINEQT_FORCE_STDERR_LOGGING=1
export WINEPATH='Q:\bin'
exec wine "$program" "$@"
