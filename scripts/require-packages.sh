#!/usr/bin/env bash
# Makes sure the named Debian packages are installed: as root it installs the missing ones
# with apt-get; otherwise it prints the one `sudo apt-get install …` line and fails.
#   scripts/require-packages.sh cmake g++ qt6-base-dev ...
# A package counts as installed when dpkg has it unpacked and configured, held or not
# ("install ok installed", "hold ok installed").
set -euo pipefail

missing=()
for package in "$@"; do
    status=$(dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null || true)
    # The second letter is the package's state: i = installed (the first is the wish, which
    # is h for a held package); no error flag in the third.
    [[ $status == [a-z]i" "* ]] || missing+=("$package")
done
((${#missing[@]})) || exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Quorvel needs these Debian packages; install them with:" >&2
    echo "sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
# The package lists are read once, when something is missing at all.
if ! apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 \
    "${missing[@]}" 2>/dev/null; then
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi
