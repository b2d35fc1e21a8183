#!/usr/bin/env bash
# Installs a built quorvel .deb with apt-get, runs the package's autopkgtest on it (starts the
# installed /usr/bin/quorvel on a private Xvfb display until its window maps), and purges the
# package again (unless it was installed before). Needs root.
#   packaging/smoke-test.sh build/package/quorvel_1.0.0_amd64.deb
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

deb=$(realpath "$1")
if [ "$(id -u)" -ne 0 ]; then
    echo "smoke-test: installing a package needs root" >&2
    exit 1
fi

installed_before=
if dpkg-query -W -f='${db:Status-Abbrev}' quorvel 2>/dev/null | grep -q '^.i'; then
    installed_before=1
fi
log=$(mktemp)
cleanup() {
    if [ -z "$installed_before" ]; then
        apt-get purge -y -qq quorvel >>"$log" 2>&1 || cat "$log" >&2
        if dpkg-query -W -f='${db:Status-Abbrev}' quorvel 2>/dev/null | grep -q '^.[^n]'; then
            echo "smoke-test: quorvel is still on the system after the purge" >&2
            exit 1
        fi
    fi
    rm -f "$log"
}
trap cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
# The autopkgtest's own needs (debian/tests/control), then the package itself.
# shellcheck source=scripts/debian-control.sh
source scripts/debian-control.sh
mapfile -t test_depends < <(control_packages Depends debian/tests/control)
apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${test_depends[@]}" \
    "$deb" >"$log" 2>&1 || {
    cat "$log" >&2
    exit 1
}
dpkg-query -W -f='installed ${Package} ${Version}\n' quorvel
bash packaging/start-installed.sh
