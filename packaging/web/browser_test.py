#!/usr/bin/python3
"""The browser version (build/web/) in headless Chromium, driven through the DevTools protocol.

    packaging/web/browser_test.py [--web build/web] [--shots DIR] [TEST...]

Each test serves the folder on the loopback with a server of its own, opens quorvel.html in a
Chromium of its own (a fresh profile, the page's language as given), drives the window with
real mouse and key events, reads it through quorvel.quorvelProbe() (src/app/platform/
WebProbe.cpp), and ends both processes by their ids. Any console error, uncaught exception or
failed request fails the test. Prints one line per test, then "N passed, N failed".
"""
import argparse
import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.request
import zlib

import websocket  # Debian's python3-websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "support"))
import harness  # noqa: E402

WAIT = 60  # seconds for anything the page should do; a loaded machine is slow, not stuck

# The fields in the order Tab reaches them (tests/app/Fields.h).
MATRIX_3X3 = ["Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9"]
MATRIX_2X2 = ["Edit10", "Edit11", "Edit12", "Edit13"]


class Failure(Exception):
    pass


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(what, probe, timeout=WAIT):
    """Calls probe() until it returns something true; fails after `timeout` seconds."""
    return harness.wait_for(what, probe, seconds=timeout, interval=0.05, error=Failure)


class Server:
    """python3 -m http.server on the loopback, serving the page's folder."""

    def __init__(self, folder):
        self.port = free_port()
        self.process = subprocess.Popen(
            [sys.executable, "-m", "http.server", str(self.port), "--bind", "127.0.0.1",
             "--directory", folder],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for("the web server", self.answers, timeout=20)

    def answers(self):
        if self.process.poll() is not None:
            raise Failure("the web server ended")
        try:
            with socket.create_connection(("127.0.0.1", self.port), timeout=1):
                return True
        except OSError:
            return False

    def stop(self):
        harness.end(self.process, 10)


def find_chromium():
    for name in (os.environ.get("QUORVEL_CHROMIUM"), "chromium", "chromium-browser",
                 "google-chrome"):
        if name and shutil.which(name):
            return shutil.which(name)
    raise Failure("no Chromium on PATH (set QUORVEL_CHROMIUM)")


class Browser:
    """A headless Chromium with a profile of its own and one page, spoken to over DevTools."""

    def __init__(self, language, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="quorvel-chromium-")
        flags = [
            "--headless", "--no-first-run", "--no-default-browser-check",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-quic", "--disable-extensions", "--mute-audio",
            # WebGL (Qt draws with it) in software: no GPU here.
            "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            f"--lang={language}", f"--accept-lang={language}",
            "--window-size=1024,768", "--remote-debugging-port=0",
            f"--user-data-dir={self.profile}", *extra_flags, "about:blank",
        ]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.insert(0, "--no-sandbox")  # Chromium will not start as root without it
        env = dict(os.environ, LANGUAGE=language.replace("-", "_"),
                   LANG=language.replace("-", "_") + ".UTF-8")
        self.process = subprocess.Popen([find_chromium(), *flags], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        wait_for("Chromium's DevTools port", lambda: self.alive() and os.path.exists(port_file)
                 and open(port_file).read().count("\n") >= 1, timeout=30)
        port = int(open(port_file).read().split()[0])
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=WAIT,
                                                  suppress_origin=True)
        self.next_id = 0
        self.console = []  # every console line, shown when a test fails
        self.errors = []
        for domain in ("Runtime", "Log", "Page", "Network"):
            self.call(f"{domain}.enable")

    def alive(self):
        if self.process.poll() is not None:
            raise Failure("Chromium ended")
        return True

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message["result"]
            self.note(message)

    def note(self, event):
        method, params = event.get("method"), event.get("params", {})
        if method == "Runtime.consoleAPICalled":
            self.console.append(params["type"] + ": " + " ".join(
                str(a.get("value", a.get("description", ""))) for a in params["args"]))
        if method == "Runtime.consoleAPICalled" and params["type"] in ("error", "assert"):
            self.errors.append("console: " + " ".join(
                str(a.get("value", a.get("description", ""))) for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append("uncaught: " + details.get("exception", {}).get(
                "description", details.get("text", "")))
        elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
            self.errors.append(f"log: {params['entry']['text']} {params['entry'].get('url', '')}")
        elif method == "Network.loadingFailed":
            self.errors.append(f"request failed: {params.get('errorText')}")
        elif method == "Network.responseReceived" and params["response"]["status"] >= 400:
            self.errors.append(f"HTTP {params['response']['status']}: {params['response']['url']}")

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def stop(self):
        try:
            self.socket.close()
        except Exception:
            pass
        harness.end(self.process, 10)
        shutil.rmtree(self.profile, ignore_errors=True)


# Key events as a keyboard sends them: key, code, Windows virtual key code, text.
SPECIAL_KEYS = {
    "Tab": ("Tab", "Tab", 9, ""), "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, ""), " ": (" ", "Space", 32, " "),
    "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
}


def key_of(char):
    if char in SPECIAL_KEYS:
        return SPECIAL_KEYS[char]
    if char.isdigit():
        return char, f"Digit{char}", ord(char), char
    if char.isalpha():
        return char, f"Key{char.upper()}", ord(char.upper()), char
    return {"-": ("-", "Minus", 189, "-"), ",": (",", "Comma", 188, ","),
            ".": (".", "Period", 190, ".")}[char]


class Page:
    """quorvel.html in a browser, read through the program's probe."""

    def __init__(self, browser, url, shots, starts=True):
        self.browser = browser
        self.shots = shots
        browser.call("Page.navigate", url=url)
        wait_for("the page", lambda: browser.evaluate(
            f"location.href === {json.dumps(url)} && document.readyState !== 'loading'"))
        if starts:
            self.first_frame = wait_for("the window's first frame", lambda: browser.evaluate(
                "performance.getEntriesByName('quorvel-first-frame').map(e => e.startTime)[0]"))

    def probe(self):
        return json.loads(self.browser.evaluate("quorvel.quorvelProbe()")) if self.running() \
            else None

    def running(self):
        return self.browser.evaluate("typeof quorvel === 'object' && !!quorvel.quorvelProbe")

    def control(self, name, state=None):
        state = state or self.probe()
        return next((c for c in state["controls"] if c["name"] == name), None)

    def wait_until(self, what, condition):
        return wait_for(what, lambda: condition(self.probe()))

    def click(self, name):
        control = wait_for(f"{name} on the page", lambda: self.control(name))
        x, y = control["x"] + control["width"] / 2, control["y"] + control["height"] / 2
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                              buttons=0 if kind == "mouseMoved" else 1, clickCount=1)

    def move_away(self):
        """The pointer off the window, so that nothing is drawn hovered."""
        self.browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=1000, y=600)

    def press(self, key, modifiers=0):
        name, code, virtual, text = key_of(key)
        down = dict(key=name, code=code, windowsVirtualKeyCode=virtual,
                    nativeVirtualKeyCode=virtual, modifiers=modifiers)
        if text and not modifiers & 2:
            self.browser.call("Input.dispatchKeyEvent", type="keyDown", text=text, **down)
        else:
            self.browser.call("Input.dispatchKeyEvent", type="rawKeyDown", **down)
        self.browser.call("Input.dispatchKeyEvent", type="keyUp", **down)

    def type(self, text):
        for char in text:
            self.press(char)

    def tab_to(self, name):
        """Tab once; the focus must land on `name`."""
        self.press("Tab")
        self.wait_until(f"the focus on {name}", lambda s: s["focus"] == name)

    def text(self, name):
        control = self.control(name)
        return None if control is None else control["text"]

    def screenshot(self, name):
        data = base64.b64decode(self.browser.call("Page.captureScreenshot", format="png")["data"])
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            with open(os.path.join(self.shots, name + ".png"), "wb") as file:
                file.write(data)
        return decode_png(data)


def decode_png(data):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB or RGBA PNG, as Chromium writes."""
    position, chunks, header = 8, b"", None
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks += body
        position += 12 + length
    width, height, depth, colour = header[:4]
    if depth != 8 or colour not in (2, 6):
        raise Failure(f"unexpected PNG format {depth}/{colour}")
    size = 3 if colour == 2 else 4
    raw = zlib.decompress(chunks)
    stride = width * size
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - size] if i >= size else 0
            up = previous[i]
            corner = previous[i - size] if i >= size else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * size:x * size + 3]) for x in range(width)])
        previous = line
    return width, height, rows


# The tests. Each gets a page opened in its own browser on its own server.

def test_window_drawn(page):
    """The window at its stored size at the page's top-left, drawn, in Portuguese."""
    state = page.probe()
    form = page.control("form1", state)
    if not form or (form["x"], form["y"], form["width"], form["height"]) != (0, 0, 658, 459):
        raise Failure(f"the window is not 658 x 459 at the top-left: {form}")
    if state["toolkit"] != "&Desfazer":
        raise Failure(f"Qt's texts are not Portuguese: {state['toolkit']!r}")
    if page.control("TabbedNotebook1", state)["text"] != "0":
        raise Failure("the first page is not the one shown")
    width, height, rows = page.screenshot("window")
    inside = {rows[y][x] for y in range(0, 459, 7) for x in range(0, 658, 7)}
    outside = {rows[y][x] for y in range(470, height, 11) for x in range(670, width, 11)}
    if len(inside) < 8:
        raise Failure(f"the window is not drawn: {len(inside)} colours in it")
    if outside != {(255, 255, 255)}:
        raise Failure(f"the page around the window is not blank: {sorted(outside)[:5]}")
    print(f"  first frame {page.first_frame:.0f} ms after the page began to load")


def test_each_page_by_its_tab(page):
    """Every page reached by a click on its tab, and the first again."""
    tabs = [c for c in page.probe()["controls"] if c["name"].startswith("TabbedNotebook1/")]
    if len(tabs) != 6:
        raise Failure(f"{len(tabs)} tabs, not 6")
    for index in [*range(1, 6), 0]:
        page.click(f"TabbedNotebook1/{index}")
        page.wait_until(f"page {index}",
                        lambda s: page.control("TabbedNotebook1", s)["text"] == str(index))
        page.screenshot(f"page-{index}")


def to_page(page, index):
    """From the tab row, which has the focus at the start: Right arrow to the page's tab (the
    browser keeps Ctrl+Tab for its own tabs)."""
    page.wait_until("the focus on the tab row", lambda s: s["focus"] == "qt_tabwidget_tabbar")
    for _ in range(index):
        page.press("ArrowRight")
    page.wait_until(f"page {index}",
                    lambda s: page.control("TabbedNotebook1", s)["text"] == str(index))


def fill(page, fields, values):
    for field, value in zip(fields, values):
        page.tab_to(field)
        page.type(value)


def test_determinant_2x2_by_keyboard(page):
    """Matrizes: a 2 × 2 determinant with keys alone, past the 3 × 3 fields and buttons."""
    to_page(page, 1)
    fill(page, MATRIX_3X3 + MATRIX_2X2, [""] * 9 + ["-5", "3", "2", "-4"])
    for button in ("BitBtn1", "BitBtn2", "BitBtn4"):
        page.tab_to(button)
    page.press(" ")
    page.wait_until("the determinant", lambda s: page.text("Edit15") == "14")
    page.screenshot("determinant")


def test_worksheet_by_keyboard(page):
    """Equações: the worksheet for 1, -5, 6 with keys alone."""
    to_page(page, 2)
    fill(page, ["Edit16", "Edit17", "Edit18"], ["1", "-5", "6"])
    for field in ("Edit19", "Memo1", "Button1"):
        page.tab_to(field)
    page.press(" ")
    expected = "Delta = -5 x -5 - 4 x 1 x 6\nDelta = 25 - 24\nDelta = 1\n"
    page.wait_until("the worksheet", lambda s: (page.text("Memo1") or "").startswith(expected))
    page.screenshot("worksheet")


def test_error_box_closed_by_enter_escape_and_ok(page):
    """The error box for "7a": modal over the window, closed by Enter, Escape and OK."""
    to_page(page, 1)
    fill(page, MATRIX_3X3 + MATRIX_2X2, [""] * 9 + ["7a", "1", "1", "1"])
    for button in ("BitBtn1", "BitBtn2", "BitBtn4"):
        page.tab_to(button)
    for closing in ("Enter", "Escape", "OK"):
        page.press(" ")
        state = page.wait_until("the error box, active", lambda s: page.control(
            "errorBox", s) and s["active"] == "errorBoxWindow" and s)
        box, text = page.control("errorBox", state), page.control("messageText", state)["text"]
        if text != "'7a' is not a valid integer value." or not box["modal"]:
            raise Failure(f"unexpected box {box} with {text!r}")
        form = page.control("form1", state)
        if not (form["x"] <= box["x"] and box["x"] + box["width"] <= form["x"] + form["width"]):
            raise Failure(f"the box is not over the window: {box}")
        if closing == "Enter":
            page.screenshot("error-box")
        page.click("okButton") if closing == "OK" else page.press(closing)
        page.wait_until(f"the box closed by {closing}",
                        lambda s: not page.control("errorBox", s) and s["focus"] == "BitBtn4")


def test_message_box_for_a_missing_value(page):
    """The message box for an empty 2 × 2 field, closed by Enter, the focus back on the button."""
    to_page(page, 1)
    for field in MATRIX_3X3 + MATRIX_2X2 + ["BitBtn1", "BitBtn2", "BitBtn4"]:
        page.tab_to(field)
    page.press(" ")
    state = page.wait_until("the message box, active", lambda s: page.control(
        "messageBox", s) and s["active"] == "messageBoxWindow" and s)
    text = page.control("messageText", state)["text"]
    if text != "Esta faltando colocar algum valor! Na matriz 2x2." or page.control(
            "stopIcon", state):
        raise Failure(f"unexpected message box text {text!r}")
    page.press("Enter")
    page.wait_until("the box closed",
                    lambda s: not page.control("messageBox", s) and s["focus"] == "BitBtn4")


def midpoint_test(expected):
    def test(page):
        to_page(page, 3)
        fill(page, ["Edit20", "Edit21", "Edit22", "Edit23", "Edit24"], ["1", "", "4", "2", "6"])
        for field in ("Edit25", "Edit26", "Button2"):
            page.tab_to(field)
        page.press(" ")
        page.wait_until("the distance", lambda s: page.text("Edit21") == "25")
        if page.text("Edit25") != expected:
            raise Failure(f"midpoint {page.text('Edit25')!r}, not {expected!r}")
    test.__doc__ = f"Geometria: the midpoint written {expected} in the browser's language."
    return test


# What tst_look types and presses on each page before it takes the desktop's picture of it
# (tests/app/look/pageN.png).
LOOK = [
    ([], []),
    ([("Edit1", "2"), ("Edit2", "-3"), ("Edit3", "1"), ("Edit4", "2"), ("Edit5", "0"),
      ("Edit6", "-1"), ("Edit7", "1"), ("Edit8", "4"), ("Edit9", "5"), ("Edit10", "1"),
      ("Edit11", "2"), ("Edit12", "3"), ("Edit13", "4")], ["BitBtn1", "BitBtn4"]),
    ([("Edit16", "1"), ("Edit17", "-3"), ("Edit18", "2")], ["Button1"]),
    ([("Edit20", "1"), ("Edit22", "3"), ("Edit23", "2"), ("Edit24", "6")], ["Button2"]),
    ([], []),
    ([], []),
]
# The desktop's pictures are of a window 4 pixels narrower and lower: its right and bottom
# edges are left out. Text drawn by the same faces differs in a few pixels of a large title.
LOOK_BUDGET = 64


def test_pages_look_as_on_linux(page):
    """Every page, filled as tst_look fills it, drawn as the desktop draws it."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../tests/app/look")
    for index, (typed, buttons) in enumerate(LOOK):
        page.click(f"TabbedNotebook1/{index}")
        page.wait_until(f"page {index}",
                        lambda s: page.control("TabbedNotebook1", s)["text"] == str(index))
        for field, text in typed:
            page.click(field)
            page.type(text)
        for button in buttons:
            page.click(button)
        page.move_away()
        with open(os.path.join(folder, f"page{index + 1}.png"), "rb") as file:
            width, height, reference = decode_png(file.read())
        counts = []

        def differing():
            _, _, shot = page.screenshot(f"look-page{index + 1}")
            counts.append(sum(reference[y][x] != shot[y][x]
                              for y in range(height - 2) for x in range(width - 2)))
            return counts[-1] <= LOOK_BUDGET
        try:
            wait_for(f"page {index + 1} drawn as on the desktop", differing, timeout=20)
        except Failure:
            raise Failure(f"page {index + 1}: {counts[-1]} pixels differ from the desktop's")
        print(f"  page {index + 1}: {counts[-1]} pixels differ from the desktop's")


def test_exit_link_ends_the_program(page):
    """Sair do Programa: the page says that the program has ended and how to start again."""
    page.click("Label2")
    wait_for("the notice", lambda: page.browser.evaluate(
        "!document.getElementById('notice').hidden && document.getElementById('screen').hidden"))
    message = page.browser.evaluate("document.getElementById('message').textContent")
    if "encerrado" not in message or "recarregue" not in message:
        raise Failure(f"the page says {message!r}")
    page.screenshot("ended")


def page_notice(page, naming):
    """The page's own notice, once it is shown and names `naming`."""
    return wait_for("the notice", lambda: page.browser.evaluate(
        "!document.getElementById('notice').hidden &&"
        f" document.getElementById('message').textContent.includes({naming!r}) &&"
        " document.getElementById('message').textContent"))


def test_missing_file_is_named(page):
    """A folder copied without one of its faces: the page names the missing file."""
    notice = page_notice(page, "Jura-Bold.otf")
    if not notice.startswith("O Quorvel não pôde começar: fonts/Jura-Bold.otf: 404"):
        raise Failure(f"the page says {notice!r}")
    page.screenshot("missing-face")
    # What the browser reports of the failed request and the page's own report of it.
    page.browser.errors = [e for e in page.browser.errors if "Jura-Bold.otf" not in e
                           and "404" not in e]


def test_no_webgl_is_said(page):
    """A browser without WebGL: the page says that the program needs it."""
    notice = page_notice(page, "WebGL")
    if not notice.startswith("Este navegador não desenha com WebGL"):
        raise Failure(f"the page says {notice!r}")


def without(name):
    """The page's folder as a copy (of links) without `name`."""
    def make(folder):
        copy = tempfile.mkdtemp(prefix="quorvel-web-")
        for directory, _, files in os.walk(folder):
            relative = os.path.relpath(directory, folder)
            os.makedirs(os.path.join(copy, relative), exist_ok=True)
            for file in files:
                if os.path.normpath(os.path.join(relative, file)) != name:
                    os.symlink(os.path.abspath(os.path.join(directory, file)),
                               os.path.join(copy, relative, file))
        return copy
    return make


TESTS = [
    ("window drawn", "pt-BR", test_window_drawn),
    ("each page by its tab", "pt-BR", test_each_page_by_its_tab),
    ("pages look as on the desktop", "pt-BR", test_pages_look_as_on_linux),
    ("2 x 2 determinant by keyboard", "pt-BR", test_determinant_2x2_by_keyboard),
    ("worksheet 1, -5, 6 by keyboard", "pt-BR", test_worksheet_by_keyboard),
    ("error box for 7a", "pt-BR", test_error_box_closed_by_enter_escape_and_ok),
    ("message box for a missing value", "pt-BR", test_message_box_for_a_missing_value),
    ("decimal comma in pt-BR", "pt-BR", midpoint_test("2,5")),
    ("decimal point in en-US", "en-US", midpoint_test("2.5")),
    ("exit link", "pt-BR", test_exit_link_ends_the_program),
    ("missing face named", "pt-BR", test_missing_file_is_named, without("fonts/Jura-Bold.otf")),
    ("no WebGL said", "pt-BR", test_no_webgl_is_said, None, ["--disable-webgl"]),
]


def run(name, language, test, folder, shots, served=None, flags=()):
    server = browser = copy = None
    try:
        if served:
            folder = copy = served(folder)
        server = Server(folder)
        browser = Browser(language, flags)
        page = Page(browser, f"http://127.0.0.1:{server.port}/quorvel.html",
                    shots and os.path.join(shots, name.replace(" ", "-")),
                    starts=not served and not flags)
        test(page)
        browser.call("Runtime.evaluate", expression="0")  # collects the last events
        if browser.errors:
            raise Failure("; ".join(browser.errors))
        return None
    except Exception as error:  # every failure is reported, and the next test runs
        problem = f"{error}" if isinstance(error, Failure) else traceback.format_exc()
        if browser:
            problem += "".join(f"\n{line}" for line in browser.errors + browser.console[-20:])
        return problem
    finally:
        if browser:
            browser.stop()
        if server:
            server.stop()
        if copy:
            shutil.rmtree(copy, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--web", default="build/web")
    parser.add_argument("--shots", help="write screenshots under this folder")
    parser.add_argument("tests", nargs="*", help="names of tests to run (default: all)")
    options = parser.parse_args()
    if not os.path.exists(os.path.join(options.web, "quorvel.html")):
        sys.exit(f"{options.web}/quorvel.html is missing: run packaging/web/build.sh first")
    passed = failed = 0
    for name, language, test, *served in TESTS:
        if options.tests and name not in options.tests:
            continue
        started = time.monotonic()
        problem = run(name, language, test, options.web, options.shots, *served)
        verdict = "PASS" if problem is None else "FAIL"
        print(f"{verdict}: {name} ({time.monotonic() - started:.1f} s)", flush=True)
        if problem:
            print("  " + problem.replace("\n", "\n  "), flush=True)
            failed += 1
        else:
            passed += 1
    print(f"web: {passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
