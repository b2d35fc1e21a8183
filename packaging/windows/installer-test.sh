#!/usr/bin/env bash
# The installer end to end, on a Windows machine of its own: a fresh Wine prefix with no Z:
# drive and none of this machine's fonts, on a private Xvfb with a window manager (openbox):
#   scripts/private-servers.sh --xvfb=1024x768x24 -- packaging/windows/installer-test.sh SETUP.exe [SHOTS]
# Installs silently (/S) for all users; checks the folder, the Start-menu shortcut and the
# entry in the installed programs; starts the installed program, computes a 2 x 2
# determinant by keyboard and reads the result through the clipboard; "7a" gives the error
# box; the exit link ends the program with 0; a failed start (no such Qt platform) is a box
# and exit code 1; the silent uninstall leaves no file or entry.
# The prefix's wineserver and the window manager are this script's own and end with it.
# SHOTS, if given, is a folder for screenshots of each step.
set -euo pipefail
setup=$(realpath "$1")
shots=${2:-}
for tool in wine xdotool xclip openbox; do
    command -v "$tool" >/dev/null || { echo "installer-test: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "installer-test: no DISPLAY (run it under private-servers.sh)"; exit 2; }

work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset QT_QPA_PLATFORM
# A Brazilian user's Windows: pt-BR regional settings, Portuguese Qt texts (the locale need not
# be installed here: Wine reads its name).
wine() { LC_ALL=pt_BR.UTF-8 command wine "$@"; }
wm_pid='' program_pid=''
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -d "$WINEPREFIX" ] && wineserver -k 2>/dev/null || true
    [ -z "$wm_pid" ] || { kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; } || true
    rm -rf "$work"
}
trap cleanup EXIT

step() { echo "installer-test: $*"; }
fail() {
    echo "installer-test: FAIL: $*" >&2
    shot failure
    exit 1
}
shot() {
    [ -z "$shots" ] || import -window root "$shots/$1.png" 2>/dev/null || true
}
# until SECONDS COMMAND...: runs COMMAND until it succeeds, for at most SECONDS.
until_ok() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}
key() { xdotool key --clearmodifiers --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --clearmodifiers --delay 60 -- "$1"; sleep 0.3; }
clipboard() { xclip -o -selection clipboard 2>/dev/null; }
windows_named_quorvel() { xdotool search --onlyvisible --name '^Quorvel$' 2>/dev/null | wc -l; }
[ -z "$shots" ] || mkdir -p "$shots"

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
until_ok 10 xprop -root _NET_SUPPORTING_WM_CHECK || fail "openbox did not start"
# Fontconfig with Wine's own fonts alone (its Tahoma, MS Sans Serif, ...: what a clean Windows
# has) and none of this machine's; openbox keeps the machine's.
printf '<?xml version="1.0"?>\n<fontconfig><dir>/usr/share/wine/fonts</dir></fontconfig>\n' \
    >"$work/fonts.conf"
export FONTCONFIG_FILE=$work/fonts.conf

step "a fresh prefix, its Z: drive removed"
wineboot --init >/dev/null 2>&1
wineserver --wait
rm -f "$WINEPREFIX/dosdevices/z:"
mkdir "$work/d"
cp "$setup" "$work/d/setup.exe"
ln -s "$work/d" "$WINEPREFIX/dosdevices/d:"
drive_c=$WINEPREFIX/drive_c
# What the prefix holds before; the uninstall must come back to it. Wine's own temporary
# files and caches come and go.
listing() {
    (cd "$drive_c" && find . | grep -v -e '/Temp\(/\|$\)' -e '/AppData/Local/Microsoft' \
        -e '^./windows/\(Installer\|Logs\|temp\)' | LC_ALL=C sort)
}
listing >"$work/before"

step "silent install"
wine 'D:\setup.exe' /S || fail "the silent install ended with $?"
wineserver --wait
folder="$drive_c/Program Files/Quorvel"
[ -f "$folder/quorvel.exe" ] || fail "no quorvel.exe in Program Files\\Quorvel"
[ -f "$folder/uninstall.exe" ] || fail "no uninstaller"
link="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorvel.lnk"
[ -f "$link" ] || fail "no Start-menu shortcut for all users"
key_path='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvel'
entry=$(wine reg query "$key_path" 2>/dev/null | tr -d '\r')
for value in "DisplayName    REG_SZ    Quorvel" "Publisher    REG_SZ    Equipe Quorvel" \
    "DisplayVersion    REG_SZ    " "QuietUninstallString"; do
    grep -qF "$value" <<<"$entry" || fail "the installed programs' entry lacks $value: $entry"
done
step "installed: $(grep -F DisplayVersion <<<"$entry" | sed 's/.*REG_SZ *//'), $(du -sh "$folder" | cut -f1)"

step "the installed program, on the Xvfb under openbox"
wine 'C:\Program Files\Quorvel\quorvel.exe' >"$work/program.log" 2>&1 &
program_pid=$!
until_ok 60 xdotool search --onlyvisible --name '^Quorvel$' || fail "the window did not open"
window=$(xdotool search --onlyvisible --name '^Quorvel$' | head -n1)
focused() {
    [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ] && return
    xdotool windowactivate "$window" 2>/dev/null
    return 1
}
until_ok 20 focused || fail "the window did not get the focus"
sleep 1
if [ -n "$shots" ]; then
    # Every page as the installed program draws it; six Ctrl+Tab come back to the first.
    for page in 1 2 3 4 5 6; do
        shot "page$page"
        key ctrl+Tab
        sleep 0.5
    done
fi

step "2 x 2 determinant by keyboard: Ctrl+Tab to Matrizes, |-5 3; 2 -4|"
key ctrl+Tab
for _ in $(seq 10); do key Tab; done # past the 3 x 3 fields, to Edit10
type_text "-5"
key Tab && type_text "3"
key Tab && type_text "2"
key Tab && type_text "-4"
key Tab Tab Tab space # BitBtn1, BitBtn2, BitBtn4: Calcular
shot 2-determinant
echo before | xclip -selection clipboard
key Tab Tab ctrl+a ctrl+c # Edit14, Edit15: the 2 x 2 result
until_ok 5 test "$(clipboard)" = 14 || fail "the 2 x 2 determinant reads '$(clipboard)', not 14"
step "the result reads 14"

step "\"7a\" in a field gives the error box"
for _ in $(seq 8); do key shift+Tab; done # back to Edit10
key ctrl+a && type_text "7a"
for _ in $(seq 6); do key Tab; done # to BitBtn4
key space
until_ok 15 test "$(windows_named_quorvel)" -ge 2 || fail "no error box"
box=$(xdotool getactivewindow)
[ "$box" != "$window" ] || fail "the error box does not have the focus"
shot 3-error-box
key Return
until_ok 15 test "$(windows_named_quorvel)" -eq 1 || fail "Enter did not close the error box"

step "the exit link ends the program with 0"
key ctrl+shift+Tab # back to the cover, where the link is
sleep 0.5
xdotool mousemove --window "$window" 540 64 click 1
code=0
timeout 30 tail --pid="$program_pid" -f /dev/null || fail "the program did not end"
wait "$program_pid" || code=$?
program_pid=
((code == 0)) || fail "the program ended with $code"
wineserver --wait

step "a failure to start is a box, and exit code 1"
# Qt shows its own box first ("quorvel", no platform plugin could be initialized), then the
# program its one line ("Quorvel").
WINEQT_QPA_PLATFORM=nonesuch wine 'C:\Program Files\Quorvel\quorvel.exe' >"$work/failed.log" 2>&1 &
program_pid=$!
close_box() { # NAME: waits for the box, makes it active, presses Enter
    until_ok 60 xdotool search --onlyvisible --name "$1" || fail "no box $1 for the failed start"
    local box
    box=$(xdotool search --onlyvisible --name "$1" | head -n1)
    until_ok 10 eval '[ "$(xdotool getactivewindow 2>/dev/null)" = "$box" ] ||
        { xdotool windowactivate "$box" 2>/dev/null; false; }' || fail "the box $1 has no focus"
    shot "4-start-failure-$2"
    key Return
}
close_box '^quorvel$' qt
close_box '^Quorvel$' program
code=0
timeout 30 tail --pid="$program_pid" -f /dev/null || fail "the failed start did not end"
wait "$program_pid" || code=$?
program_pid=
((code == 1)) || fail "the failed start ended with $code, not 1"
wineserver --wait

step "silent uninstall"
wine 'C:\Program Files\Quorvel\uninstall.exe' /S || fail "the silent uninstall ended with $?"
# The uninstaller runs from a copy of itself in the temporary folder: wait for it.
wineserver --wait
[ ! -e "$folder" ] || fail "Program Files\\Quorvel is left: $(find "$folder" | head -n5)"
[ ! -e "$link" ] || fail "the Start-menu shortcut is left"
! wine reg query "$key_path" >/dev/null 2>&1 || fail "the installed programs' entry is left"
listing >"$work/after"
diff "$work/before" "$work/after" >"$work/diff" || fail "the uninstall left: $(cat "$work/diff")"
step "PASS"
