#!/usr/bin/env bash
# Builds the Debian package from the default build and checks it:
#   packaging/build-deb.sh      -> build/package/quorvel_<version>_<arch>.deb
# Needs a configured build/default (scripts/dev.sh run|test makes one).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

cmake --build --preset default
rm -f build/package/quorvel_*.deb
cpack --config build/default/CPackConfig.cmake -B build/package >/dev/null
deb=$(ls build/package/quorvel_*.deb)
bash packaging/check-deb.sh "$deb"
echo "$deb"
