#!/usr/bin/env bash
# The Windows part of CI (.ci/run): the build (Qt for Windows from the cache, or built once on a
# new machine), the core and window suites under Wine in fresh prefixes, then the installer
# end to end on a private Xvfb. Prints how long each step took.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
bash scripts/require-packages.sh wine wine64 fonts-wine xvfb xdotool xclip openbox x11-utils
started=$SECONDS

bash packaging/windows/build.sh
built=$SECONDS

# Fresh prefixes (made by the first suite of each locale), ended with their wineservers.
rm -rf build/windows/wine
status=0
ctest --preset windows --parallel 6 || status=$?
for prefix in build/windows/wine/*/; do
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
done
((status == 0)) || exit "$status"
tested=$SECONDS

setup=$(ls build/windows/quorvel-*-setup.exe)
bash scripts/private-servers.sh --xvfb=1024x768x24 -- \
    bash packaging/windows/installer-test.sh "$setup"
echo "Windows: build $((built - started)) s, suites under Wine $((tested - built)) s," \
    "installer $((SECONDS - tested)) s"
