#!/usr/bin/env python3
"""Runs the real program on real desktops and checks its window from the outside.

    scripts/private-servers.sh --xvfb [--bus] real_desktops.py PROGRAM CASE

CASE is openbox, xfwm4 or metacity (with --bus), no-window-manager or no-display; weston runs
under scripts/private-servers.sh --bus alone. CTest runs each case so.

openbox, xfwm4, metacity: on an Xvfb of its own with that window manager, the outer frame
(the client's absolute position and size from xwininfo, the frame from _NET_FRAME_EXTENTS)
is 658 x 459 with its top-left at (85, 72), each within 1 pixel; a close by the window
manager (wmctrl -c) and Alt+F4 end the program with exit code 0; a move and resize by the
user stand.
no-window-manager: on a bare Xvfb the client area is 658 x 459 at (85, 72) and a click on
the exit link ends the program with exit code 0.
weston: under a headless weston on a socket of its own and without X, the program starts
as a native Wayland client with the desktop file's app id, says nothing on stderr, and its
exit link, pressed over the accessibility bus, ends it with exit code 0.
fake-window-manager: under a window manager of the test's own (fake_window_manager.py), frame
extents no real one gives: late ones leave the user's move and resize standing; absurd ones
(negative, beyond a quarter of the screen) are ignored and the stored client geometry is kept.
no-display: displays that cannot be opened give one line naming them and exit code 1, within
seconds also for Wayland sockets that accept and never answer or close at once (served here);
with a working X display such sockets fall back to X; a QT_SCALE_FACTOR no window can be shown
at is ignored with one line, and the window opens.

Every wait is for an event or a state: the program's answers to _NET_WM_PING and the window
manager's to _NET_REQUEST_FRAME_EXTENTS (x_sync.py) say when a reading is final; the bounds on
waits only catch what died.
The X server and the session bus are those scripts/private-servers.sh started for this run;
every other server (window manager, weston, accessibility bus) is started here and ended by
its pid. Exits 0 when everything holds, 1 when something does not, 77 when a tool it needs is
not installed (scripts/private-servers.sh exits 77 itself without Xvfb or D-Bus).
"""

import os
import re
import shutil
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from atspi_check import (has_pyatspi, in_scratch, private_servers,  # noqa: E402
                         use_python_with_pyatspi)

SKIP = 77
OUTER = (658, 459)
PLACE = (85, 72)
APP_ID = "org.example.Quorvel"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "xfwm4": ["xfwm4", "--compositor=off", "--sm-client-disable"],
    "metacity": ["metacity", "--sm-disable", "--no-composite"],
}
CASES = (*WINDOW_MANAGERS, "no-window-manager", "fake-window-manager", "weston", "no-display")
# The cases that wait on the program and the window manager over X (python3-xlib).
X_CASES = (*WINDOW_MANAGERS, "no-window-manager", "fake-window-manager")
failures = []


def log(*parts):
    print("real_desktops:", *parts, flush=True)


def expect(condition, what):
    log(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


def wait_for(what, found, seconds=60):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = found()
        if result:
            return result
        time.sleep(0.1)
    raise RuntimeError("timed out waiting for " + what)


def output(argv, env):
    result = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=10)
    return result.stdout if result.returncode == 0 else ""


def missing_tools(case):
    tools = {"weston": ["weston", LAUNCHER], "no-display": [],
             "no-window-manager": ["xprop", "xwininfo"]}.get(
        case, ["xprop", "xwininfo", "wmctrl", case])
    if case == "fake-window-manager":
        tools = []
    missing = [tool for tool in tools if not shutil.which(tool)]
    if case in X_CASES and not has_module("Xlib"):
        missing.append("python3-xlib")
    if case == "weston" and not has_pyatspi():
        missing.append("python3-pyatspi")
    if case == "weston" and not any(
            os.path.exists(os.path.join(d, "platforms", "libqwayland-generic.so"))
            for d in qt_plugin_dirs()):
        missing.append("qt6-wayland")
    return missing


def has_module(name):
    try:
        __import__(name)
        return True
    except ImportError:
        return False


def use_python_with(module):
    """Debian's python3-* packages are installed for Debian's own interpreter, which need not be
    the first python3 on the PATH: without the module here, this script runs again under it."""
    system_python = "/usr/bin/python3"
    if (not has_module(module) and os.access(system_python, os.X_OK)
            and os.path.realpath(sys.executable) != os.path.realpath(system_python)):
        os.execv(system_python, [system_python] + sys.argv)


def qt_plugin_dirs():
    dirs = ["/usr/lib/x86_64-linux-gnu/qt6/plugins"]
    qtpaths = shutil.which("qtpaths6") or "/usr/lib/qt6/bin/qtpaths6"
    if os.access(qtpaths, os.X_OK):
        found = subprocess.run([qtpaths, "--plugin-dir"], capture_output=True, text=True)
        dirs.insert(0, found.stdout.strip())
    return dirs


def scratch_env(scratch):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_SESSION_TYPE",
                        "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS",
                        "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP")}
    env.update(XDG_RUNTIME_DIR=scratch, HOME=scratch, XDG_CONFIG_HOME=scratch + "/config",
               XDG_CACHE_HOME=scratch + "/cache")
    # No session bus unless the case has one of its own: without an address, D-Bus would
    # autolaunch a bus for the X display that outlives the run.
    env["DBUS_SESSION_BUS_ADDRESS"] = "disabled:"
    return env


def client_window(env):
    """The program's own (client) window: the one named Quorvel that has a WM_CLASS."""
    tree = output(["xwininfo", "-root", "-tree"], env)
    for line in tree.splitlines():
        match = re.match(r'\s*(0x[0-9a-f]+) "Quorvel": \("quorvel"', line)
        if match:
            return match.group(1)
    return None


def frame_extents(window, env):
    text = output(["xprop", "-id", window, "_NET_FRAME_EXTENTS"], env)
    match = re.search(r"=\s*(\d+), (\d+), (\d+), (\d+)", text)
    return tuple(int(n) for n in match.groups()) if match else None


def client_geometry(window, env):
    text = output(["xwininfo", "-id", window], env)
    values = {}
    for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height",
                "Map State"):
        match = re.search(re.escape(key) + r":\s*(\S+)", text)
        if not match:
            return None
        values[key] = match.group(1)
    if values["Map State"] != "IsViewable":
        return None
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                            "Width", "Height"))


def wait_exit(program, seconds=60):
    try:
        return program.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def check_window_manager(program_path, case, processes, scratch):
    env = dict(scratch_env(scratch), **private_servers("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"))
    processes.start(case, WINDOW_MANAGERS[case], env=env, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
    wait_for(case + " to manage the screen",
             lambda: "window id" in output(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env))
    wm_name = output(["wmctrl", "-m"], env).splitlines()[0:1]
    log("window manager on %s: %s" % (env["DISPLAY"], wm_name))

    from x_sync import XSync
    sync = XSync(env["DISPLAY"])
    program = processes.start("quorvel", [program_path], env=dict(env, QT_QPA_PLATFORM="xcb"),
                              stderr=subprocess.PIPE, text=True)
    window = wait_for("the program's window", lambda: client_window(env))
    wait_for("the window on the screen", lambda: client_geometry(window, env))
    # The frame is final once the program has fitted itself to the extents the window manager
    # gave when it framed and mapped the window, and the window manager has done the fit.
    sync.client(int(window, 16))
    sync.window_manager()
    extents = frame_extents(window, env)
    x, y, width, height = client_geometry(window, env)
    left, right, top, bottom = extents
    outer = (width + left + right, height + top + bottom)
    place = (x - left, y - top)
    log("frame %d,%d,%d,%d; client %d x %d at (%d, %d); outer %d x %d at (%d, %d)"
        % (left, right, top, bottom, width, height, x, y, *outer, *place))
    expect(all(abs(a - b) <= 1 for a, b in zip(outer, OUTER)),
           "outer size %d x %d is 658 x 459" % outer)
    expect(all(abs(a - b) <= 1 for a, b in zip(place, PLACE)),
           "frame top-left (%d, %d) is (85, 72)" % place)
    actions = output(["xprop", "-id", window, "_NET_WM_ALLOWED_ACTIONS"], env)
    offered = re.findall(r"_NET_WM_ACTION_(\w+)", actions)
    log("actions the window manager offers:", ", ".join(offered))
    close_only = not any(a in offered for a in ("MINIMIZE", "MAXIMIZE_HORZ", "MAXIMIZE_VERT"))
    if case == "openbox":
        log("close button only: %s (openbox ignores the hint by design)" % close_only)
    else:
        expect(close_only, "%s honours the close-button-only hint" % case)

    # The user's own move and resize stand: the stored place is taken at the first show only.
    subprocess.run(["wmctrl", "-i", "-r", window, "-e", "0,300,200,700,500"], env=env,
                   timeout=10)
    moved = wait_for("the moved window", lambda: (lambda g: g if g and g[2:] == (700, 500)
                                                   else None)(client_geometry(window, env)))
    sync.client(int(window, 16))
    sync.window_manager()
    expect(client_geometry(window, env) == moved,
           "a move and resize by the user stand (client %d x %d at (%d, %d))"
           % (moved[2], moved[3], moved[0], moved[1]))

    subprocess.run(["wmctrl", "-i", "-c", window], env=env, timeout=10)
    code = wait_exit(program)
    expect(code == 0, "a close by the window manager ends the program with 0 (got %s)" % code)
    if code is not None:
        stderr = program.stderr.read()
        if stderr:
            log("stderr:", stderr.strip())

    # Alt+F4, the window manager's own key for closing the active window.
    if not shutil.which("xdotool"):
        log("xdotool is not installed: Alt+F4 not tried")
        return
    # The X server may give the new window the id of the old one, which _NET_ACTIVE_WINDOW
    # still names once that is gone (openbox leaves it): the key waits until the server gives
    # the new window the keyboard focus.
    program = processes.start("quorvel", [program_path], env=dict(env, QT_QPA_PLATFORM="xcb"),
                              stderr=subprocess.DEVNULL)
    window = wait_for("the program's window", lambda: client_window(env))
    wait_for("the window on the screen", lambda: client_geometry(window, env))
    sync.client(int(window, 16))
    sync.window_manager()
    wait_for("the window to be active", lambda: int(window, 16) == active_window(env)
             and int(window, 16) == sync.input_focus())
    sync.window_manager()
    subprocess.run(["xdotool", "key", "alt+F4"], env=env, timeout=10)
    code = wait_exit(program)
    if code is None:
        explain_stuck(program, window, env)
    expect(code == 0, "Alt+F4 ends the program with 0 (got %s)" % code)


def explain_stuck(program, window, env):
    """Logs what the window manager and a program that did not end were doing."""
    log("the active window: %s; the program's: %s"
        % (hex(active_window(env) or 0), window))
    if shutil.which("gdb"):
        stacks = subprocess.run(["gdb", "-batch", "-p", str(program.pid),
                                 "-ex", "thread apply all bt 16"],
                                capture_output=True, text=True, timeout=120)
        log("the program's threads:\n" + stacks.stdout[-8000:])


def active_window(env):
    match = re.search(r"window id # (0x[0-9a-f]+)",
                      output(["xprop", "-root", "_NET_ACTIVE_WINDOW"], env))
    return int(match.group(1), 16) if match else None


def check_bare_x(program_path, processes, scratch):
    env = dict(scratch_env(scratch), **private_servers("DISPLAY"))
    program = processes.start("quorvel", [program_path], env=dict(env, QT_QPA_PLATFORM="xcb"),
                              stderr=subprocess.PIPE, text=True)
    from x_sync import XSync
    sync = XSync(env["DISPLAY"])
    window = wait_for("the program's window", lambda: client_window(env))
    wait_for("the window on the screen", lambda: client_geometry(window, env))
    sync.client(int(window, 16))
    geometry = client_geometry(window, env)
    log("no window manager: client %d x %d at (%d, %d)"
        % (geometry[2], geometry[3], geometry[0], geometry[1]))
    expect(geometry == (*PLACE, *OUTER), "the client area is 658 x 459 at (85, 72)")
    expect(frame_extents(window, env) is None, "no frame is reported")
    if not shutil.which("xdotool"):
        log("xdotool is not installed: the exit link is not clicked")
        return
    # The exit link "Sair do Programa": Panel2 at (8, 8), its 2-pixel edge, the link at (520, 48).
    subprocess.run(["xdotool", "mousemove", "--window", window, "540", "64", "click", "1"],
                   env=env, timeout=10)
    code = wait_exit(program)
    expect(code == 0, "a click on the exit link ends the program with 0 (got %s)" % code)
    stderr = program.stderr.read() if code is not None else ""
    expect(stderr == "", "stderr is empty (got %r)" % stderr)


def check_weston(program_path, processes, scratch):
    env = dict(scratch_env(scratch), **private_servers("DBUS_SESSION_BUS_ADDRESS"))
    socket = "quorvel-test-%d" % os.getpid()
    processes.start("weston", ["weston", "--backend=headless-backend.so", "--socket=" + socket,
                               "--idle-time=0", "--width=1280", "--height=1024"],
                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for("weston's socket", lambda: os.path.exists(os.path.join(scratch, socket)))
    env["WAYLAND_DISPLAY"] = socket
    processes.start("at-spi-bus-launcher", [LAUNCHER, "--launch-immediately"], env=env,
                    stderr=subprocess.DEVNULL)

    # The protocol log of a first start shows what the window announces.
    traced = processes.start("quorvel (traced)", [program_path],
                             env=dict(env, WAYLAND_DEBUG="client"), stderr=subprocess.PIPE,
                             text=True)
    time.sleep(2)
    traced.terminate()
    trace = traced.communicate(timeout=10)[1]
    app_ids = re.findall(r'set_app_id\("([^"]*)"\)', trace)
    expect(APP_ID in app_ids, "the Wayland window's app id is %s (got %s)" % (APP_ID, app_ids))
    # Qt draws the frame: the window geometry it announces includes it.
    geometries = [tuple(map(int, g)) for g in
                  re.findall(r"set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\)", trace)]
    buffers = [tuple(map(int, b)) for b in
               re.findall(r"create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+)", trace)]
    log("window geometries announced:", geometries, "buffers:", buffers)
    expect(geometries and geometries[-1] == OUTER, "the outer size is 658 x 459")
    expect(buffers and all(abs(a - b) <= 1 for a, b in zip(buffers[0], OUTER)),
           "the first frame drawn is already 658 x 459")

    app_env = dict(env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # Under AddressSanitizer: Qt's Wayland libraries keep no frame pointers, so only full
    # unwinding reaches the frames by which tests/lsan.supp knows their one-time allocations.
    if "ASAN_OPTIONS" in app_env:
        app_env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
    program = processes.start("quorvel", [program_path], env=app_env,
                              stderr=subprocess.PIPE, text=True)
    press_exit_link(env)
    code = wait_exit(program)
    stderr = program.stderr.read() if code is not None else "(still running)"
    expect(code == 0, "the exit link ends the native Wayland program with 0 (got %s)" % code)
    expect(stderr == "", "stderr is empty (got %r)" % stderr)


def press_exit_link(env):
    os.environ.update({k: env[k] for k in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
    os.environ.pop("DISPLAY", None)
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)

    def exit_link():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "quorvel":
                continue
            stack = [app]
            while stack:
                node = stack.pop()
                if node.getRoleName() == "link" and node.name == "Sair do Programa":
                    return node
                stack.extend(node.getChildAtIndex(j) for j in range(node.childCount))
        return None

    link = wait_for("the exit link on the accessibility bus", exit_link, seconds=30)
    action = link.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("press") if "press" in names else 0)


def fake_wayland(path, answer):
    """A socket at path that accepts every connection and then, as answer says, keeps it open
    without a word ("silent") or closes it at once ("close"). Served until the run ends."""
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(path)
    server.listen(16)
    held = []

    def serve():
        while True:
            connection, _ = server.accept()
            if answer == "close":
                connection.close()
            else:
                held.append(connection)
    threading.Thread(target=serve, daemon=True).start()


STORED_CLIENT = (*PLACE, *OUTER)
FRAME_CASES = [
    # why, extents on request, the user's move first, late extents, the client geometry then
    ("sane extents, on request", (1, 1, 20, 5), None, None, (86, 92, 656, 434)),
    ("late extents, the window untouched", None, None, (1, 1, 20, 5), (86, 92, 656, 434)),
    ("late extents after the user's move and resize", None, (300, 200, 700, 500),
     (4, 4, 24, 4), (300, 200, 700, 500)),
    ("negative extents", (-100, -100, -100, -100), None, None, STORED_CLIENT),
    ("extents of 100,000", (100000,) * 4, None, None, STORED_CLIENT),
    ("a top wider than a quarter of the screen", (0, 0, 500, 0), None, None, STORED_CLIENT),
    ("extents of 2^31", (2 ** 31,) * 4, None, None, STORED_CLIENT),
    ("absurd late extents", None, None, (0, 0, 2 ** 31, 0), STORED_CLIENT),
]


def check_fake_window_manager(program_path, processes, scratch):
    from fake_window_manager import FakeWindowManager
    env = dict(scratch_env(scratch), **private_servers("DISPLAY"))
    for why, on_request, user_move, late, expected in FRAME_CASES:
        wm = FakeWindowManager(env["DISPLAY"], extents=on_request)
        program = processes.start("quorvel", [program_path],
                                  env=dict(env, QT_QPA_PLATFORM="xcb"), stderr=subprocess.PIPE,
                                  text=True)
        try:
            client = wm.wait_for_client()
            if user_move:
                wm.move(client, *user_move)
                wm.settle(client)
            if late:
                refit = expected != (user_move or STORED_CLIENT)
                requests = wm.configure_requests
                wm.set_extents(client, late)
                if refit:  # what the fit does is awaited; what must not happen, pings bound
                    wm.wait_for_request(requests)
            geometry = wm.geometry(client)
        except RuntimeError as error:
            geometry = str(error)
        finally:
            program.terminate()
            program.wait(timeout=10)
            wm.close()
        log("%s: client %s" % (why, geometry))
        expect(geometry == expected, "%s: the client is %d x %d at (%d, %d)"
               % (why, expected[2], expected[3], expected[0], expected[1]))
        stderr = program.stderr.read()
        expect(stderr == "", "%s: stderr is empty (got %r)" % (why, stderr))


def check_no_display(program_path, processes, scratch):
    env = scratch_env(scratch)
    live_x = private_servers("DISPLAY")["DISPLAY"]
    fake_wayland(os.path.join(scratch, "quorvel-silent"), "silent")
    fake_wayland(os.path.join(scratch, "quorvel-closes"), "close")
    stuck = os.path.join(scratch, "stuck")
    os.mkdir(stuck, 0o700)
    fake_wayland(os.path.join(stuck, "wayland-0"), "silent")
    cases = [
        ("an X server that is not there", {"DISPLAY": ":233"},
         "cannot open display :233"),
        ("no display at all", {},
         "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset)"),
        ("a Wayland socket that is not there", {"WAYLAND_DISPLAY": "quorvel-gone"},
         "cannot open Wayland display quorvel-gone"),
        ("a Wayland session whose socket is not there", {"XDG_SESSION_TYPE": "wayland"},
         "cannot open Wayland display wayland-0"),
        ("neither the Wayland socket nor the X server",
         {"WAYLAND_DISPLAY": "quorvel-gone", "DISPLAY": ":233"},
         "cannot open Wayland display quorvel-gone nor display :233"),
        ("no such platform plugin", {"QT_QPA_PLATFORM": "nonesuch", "DISPLAY": live_x},
         'cannot open the window: no Qt platform plugin "nonesuch" is installed'),
        ("a Wayland socket that accepts and never answers", {"WAYLAND_DISPLAY": "quorvel-silent"},
         "cannot open Wayland display quorvel-silent: it does not answer"),
        ("a Wayland socket that closes at once", {"WAYLAND_DISPLAY": "quorvel-closes"},
         "cannot open Wayland display quorvel-closes: it does not answer"),
        ("Wayland chosen, the default socket never answers",
         {"QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": stuck},
         "cannot open Wayland display wayland-0: it does not answer"),
        ("a platform list of no platform", {"QT_QPA_PLATFORM": ";", "DISPLAY": live_x},
         'QT_QPA_PLATFORM=";" names no Qt platform'),
        ("a frame buffer that is not there",
         {"QT_QPA_PLATFORM": "linuxfb:fb=/nonexistent/fb0", "DISPLAY": live_x},
         'cannot open the Qt platform "linuxfb:fb=/nonexistent/fb0": '),
    ]
    for why, variables, line in cases:
        run = subprocess.run([program_path], env=dict(env, **variables), capture_output=True,
                             text=True, timeout=20)
        log("%s: exit %d, stderr %r" % (why, run.returncode, run.stderr))
        whole = run.stderr == "quorvel: " + line + "\n"
        if line.endswith(": "):  # the platform's own reason follows
            whole = run.stderr.startswith("quorvel: " + line) and run.stderr.count("\n") == 1
        expect(run.returncode == 1 and whole,
               why + ": exit code 1 and the one line 'quorvel: " + line + "'")

    # Wayland sockets that do not answer, with a working X display: the program runs on X.
    # A QT_SCALE_FACTOR no window can be shown at: one line, and the window at scale 1.
    x_env = dict(env, DISPLAY=live_x)
    runs = [("a Wayland socket that never answers", {"WAYLAND_DISPLAY": "quorvel-silent"}, ""),
            ("a Wayland socket that closes at once", {"WAYLAND_DISPLAY": "quorvel-closes"}, "")]
    for factor in ("0", "nan", "inf", "-2", "1e-300", "100", "1000", "2\x1b[31m"):
        runs.append(("QT_SCALE_FACTOR=%r" % factor, {"QT_SCALE_FACTOR": factor},
                     "quorvel: QT_SCALE_FACTOR=%s ignored: the scale is a number from 0.1 to 9\n"
                     % factor.replace("\x1b", "\\x1b")))
    for why, variables, said in runs:
        program = processes.start("quorvel", [program_path], env=dict(x_env, **variables),
                                  stderr=subprocess.PIPE, text=True)
        try:
            window = wait_for("the window on X", lambda: client_window(x_env))
        except RuntimeError:
            window = None
        running = program.poll() is None
        program.terminate()
        program.wait(timeout=10)
        stderr = program.stderr.read()
        log("%s: window %s, stderr %r" % (why, window, stderr))
        expect(window is not None and running, why + ": the window opens on X")
        expect(stderr == said, why + ": stderr is %r" % said)
        wait_for("the window to go", lambda: client_window(x_env) is None)

    # A Wayland socket that is not there, with a working X display: the program runs on X.
    program = processes.start("quorvel", [program_path],
                              env=dict(env, WAYLAND_DISPLAY="quorvel-gone", DISPLAY=live_x),
                              stderr=subprocess.PIPE, text=True)
    window = wait_for("the window on X after Wayland failed",
                      lambda: client_window(dict(env, DISPLAY=live_x)))
    expect(window is not None and program.poll() is None,
           "a Wayland socket that is not there falls back to the X display")
    program.terminate()
    program.wait(timeout=10)
    stderr = program.stderr.read()
    expect(stderr == "", "the fallback to X says nothing (got %r)" % stderr)


def main():
    if len(sys.argv) != 3 or sys.argv[2] not in CASES:
        print(__doc__, file=sys.stderr)
        return 2
    program_path, case = os.path.abspath(sys.argv[1]), sys.argv[2]
    if case == "weston":
        use_python_with_pyatspi()
    if case in X_CASES:
        use_python_with("Xlib")
    missing = missing_tools(case)
    if missing:
        log("skipped, not installed: " + ", ".join(missing))
        return SKIP

    def run(processes, scratch):
        try:
            if case in WINDOW_MANAGERS:
                check_window_manager(program_path, case, processes, scratch)
            elif case == "no-window-manager":
                check_bare_x(program_path, processes, scratch)
            elif case == "fake-window-manager":
                check_fake_window_manager(program_path, processes, scratch)
            elif case == "weston":
                check_weston(program_path, processes, scratch)
            else:
                check_no_display(program_path, processes, scratch)
        except RuntimeError as error:
            expect(False, str(error))
        return 1 if failures else 0

    return in_scratch("quorvel-desktop-", run)


if __name__ == "__main__":
    sys.exit(main())
