#!/usr/bin/env bash
# Runs a command under a desktop theme set up as its users have it, in a home of its own
# (removed afterwards), with the theme named in QUORVEL_THEME and QUORVEL_THEME_DARK=1 where its
# fields are dark:
#   tests/app/themes.sh THEME COMMAND [ARG...]
#     light                Qt's own look, no desktop named
#     gnome-dark           XDG_CURRENT_DESKTOP=GNOME, GTK's dark preference in
#                          gtk-3.0/settings.ini (qt6-gtk-platformtheme reads it)
#     adwaita-dark         XDG_CURRENT_DESKTOP=GNOME, QT_STYLE_OVERRIDE=Adwaita-Dark (adwaita-qt6)
#     kde-breeze-dark      XDG_CURRENT_DESKTOP=KDE, Breeze Dark's colours as kdeglobals
#                          (BreezeDark.colors, from kde-style-breeze)
#     qt6ct-darker         QT_QPA_PLATFORMTHEME=qt6ct with its "darker" colour scheme (qt6ct)
#     qt6ct-high-contrast  the same with a high-contrast scheme: white and yellow on black
# Exits 77 (skipped) where the theme is not installed, else with the command's code.
set -euo pipefail

theme=${1:-}
shift || true
if [ -z "$theme" ] || (($# == 0)); then
    echo "usage: tests/app/themes.sh THEME COMMAND [ARG...]" >&2
    exit 2
fi
plugins=$(/usr/lib/qt6/bin/qtpaths6 --plugin-dir 2>/dev/null || echo /usr/lib/x86_64-linux-gnu/qt6/plugins)
needs() {
    local file
    for file in "$@"; do
        if [ ! -e "$file" ]; then
            echo "themes.sh: $theme is not installed ($file is missing; scripts/dev.sh test installs it)"
            exit 77
        fi
    done
}

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP KDE_SESSION_VERSION KDE_FULL_SESSION \
    QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE DESKTOP_SESSION GTK_THEME
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_CACHE_HOME=$home/.cache \
    XDG_DATA_HOME=$home/.local/share QUORVEL_THEME=$theme QUORVEL_THEME_DARK=1
mkdir -p "$XDG_CONFIG_HOME"

qt6ct_scheme() {
    needs "$plugins/platformthemes/libqt6ct.so"
    mkdir -p "$XDG_CONFIG_HOME/qt6ct"
    printf '[Appearance]\ncustom_palette=true\ncolor_scheme_path=%s\nstyle=Fusion\n' "$1" \
        >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
    export QT_QPA_PLATFORMTHEME=qt6ct
}

case $theme in
light)
    export QUORVEL_THEME_DARK=0
    ;;
gnome-dark)
    needs "$plugins/platformthemes/libqgtk3.so"
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    printf '[Settings]\ngtk-application-prefer-dark-theme=true\n' \
        >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome
    ;;
adwaita-dark)
    needs "$plugins/styles/adwaita.so"
    export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome QT_STYLE_OVERRIDE=Adwaita-Dark
    ;;
kde-breeze-dark)
    needs /usr/share/color-schemes/BreezeDark.colors
    { cat /usr/share/color-schemes/BreezeDark.colors; printf '\n[General]\nColorScheme=BreezeDark\n'; } \
        >"$XDG_CONFIG_HOME/kdeglobals"
    export XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE KDE_SESSION_VERSION=5 KDE_FULL_SESSION=true
    ;;
qt6ct-darker)
    needs /usr/share/qt6ct/colors/darker.conf
    qt6ct_scheme /usr/share/qt6ct/colors/darker.conf
    ;;
qt6ct-high-contrast)
    # The roles in QPalette's order: WindowText, Button, Light, Midlight, Dark, Mid, Text,
    # BrightText, ButtonText, Base, Window, Shadow, Highlight, HighlightedText, Link,
    # LinkVisited, AlternateBase, NoRole, ToolTipBase, ToolTipText, PlaceholderText.
    colours='#ffffffff, #ff000000, #ffffffff, #ffc0c0c0, #ff808080, #ff808080, #ffffffff, #ffffff00, #ffffffff, #ff000000, #ff000000, #ffffffff, #ff1aebff, #ff000000, #ffffff00, #ff00ff00, #ff000000, #ff000000, #ff000000, #ffffffff, #ffc0c0c0'
    printf '[ColorScheme]\nactive_colors=%s\ndisabled_colors=%s\ninactive_colors=%s\n' \
        "$colours" "$colours" "$colours" >"$home/high-contrast.conf"
    qt6ct_scheme "$home/high-contrast.conf"
    ;;
*)
    echo "themes.sh: unknown theme $theme" >&2
    exit 2
    ;;
esac

"$@"
