#!/usr/bin/python3
"""The page's time to the window's first frame, in headless Chromium on this machine.

    packaging/web/first_frame.py [--web build/web] [--runs 10]

Each run serves build/web/ on the loopback and opens quorvel.html in a fresh Chromium (an
empty cache: everything is downloaded and compiled), then reads the page's performance marks:
the first frame (mark "quorvel-first-frame", two animation frames after the program's main
block ran) and when quorvel.wasm had arrived, in milliseconds since the page began to load.
Prints each run and the median.
"""
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import Browser, Page, Server  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--web", default="build/web")
    parser.add_argument("--runs", type=int, default=10)
    options = parser.parse_args()
    frames, downloads = [], []
    for run in range(options.runs):
        server = Server(options.web)
        browser = None
        try:
            browser = Browser("pt-BR")
            page = Page(browser, f"http://127.0.0.1:{server.port}/quorvel.html", None)
            wasm = browser.evaluate(
                "performance.getEntriesByType('resource')"
                ".filter(e => e.name.endsWith('quorvel.wasm')).map(e => e.responseEnd)[0]")
            frames.append(page.first_frame)
            downloads.append(wasm)
            print(f"run {run + 1}: first frame {page.first_frame:.0f} ms "
                  f"(quorvel.wasm downloaded at {wasm:.0f} ms)", flush=True)
        finally:
            if browser:
                browser.stop()
            server.stop()
    print(f"median of {options.runs}: first frame {statistics.median(frames):.0f} ms, "
          f"quorvel.wasm downloaded at {statistics.median(downloads):.0f} ms")


if __name__ == "__main__":
    main()
