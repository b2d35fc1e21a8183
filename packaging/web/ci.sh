#!/usr/bin/env bash
# CI's check of the browser version: packaging/web/build.sh (Qt and libjpeg-turbo for
# WebAssembly from the cache when it holds them), then the page in headless Chromium
# (packaging/web/browser_test.py): each test serves build/web/ on the loopback and opens it in
# a Chromium of its own, both ended by process id. Prints the build's and the tests' times.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."

started=$SECONDS
bash scripts/require-packages.sh chromium python3 python3-websocket
bash packaging/web/build.sh
built=$SECONDS
# Debian's python3, where python3-websocket is.
/usr/bin/python3 packaging/web/browser_test.py --shots build/web-test
echo "web: build $((built - started)) s, browser tests $((SECONDS - built)) s"
