# shellcheck shell=bash
# The package lists of debian/control (or of another file of its form, such as
# debian/tests/control), read where a script needs them, so that what the build, the program
# and its tests need from Debian is written there alone; sourced by scripts/dev.sh and
# packaging/:
#   control_relations FIELD [FILE]   every FIELD of FILE as one relation list:
#       control_relations Build-Depends    -> "debhelper-compat (= 13), cmake (>= 3.25), ..."
#   control_packages FIELD [FILE]    the packages those relations name, one a line, without
#       versions, later alternatives, substitutions (${shlibs:Depends}), @ or debhelper-compat:
#       control_packages Recommends        -> "qt6-translations-l10n" "qt6-wayland"
control_relations() {
    local file=${2:-$(dirname "${BASH_SOURCE[0]}")/../debian/control}
    awk -v field="$1" '
        index($0, field ":") == 1 { on = 1; sub(/^[^:]*:/, ""); print; next }
        on && /^[ \t]/ { print; next }
        { on = 0 }' "$file" | tr -d '\n' | tr -s ' ' | sed 's/^ //; s/,$//'
}

control_packages() {
    control_relations "$@" | tr ',' '\n' | sed 's/|.*//; s/([^)]*)//g; s/[[:space:]]//g' |
        grep -v -e '^$' -e '^\$' -e '^@$' -e '^debhelper-compat$' || true
}
