#!/usr/bin/env python3
"""Runs the real program on real desktops and checks its window from the outside.

    scripts/private-servers.sh --xvfb [--bus] real_desktops.py PROGRAM CASE

CASE is openbox, xfwm4, xfwm4-2x, metacity or enlightenment (with --bus), no-window-manager or
no-display; the Wayland cases (weston, mutter, kwin_wayland, sway) run under
scripts/private-servers.sh --bus alone. CTest runs each case so.

openbox, xfwm4, metacity: on an Xvfb of its own with that window manager, the outer frame
(the client's absolute position and size from xwininfo, the frame from _NET_FRAME_EXTENTS)
is 658 x 459 with its top-left at (85, 72), each within 1 pixel; a close by the window
manager (wmctrl -c) and Alt+F4 end the program with exit code 0; a move and resize by the
user stand.
xfwm4-2x (with --bus): under xfwm4 at QT_SCALE_FACTOR=2 the outer frame is 1316 x 918 at
(170, 144) exactly; a close by the window manager ends the program with 0, stderr empty.
enlightenment (with --bus): under its standard profile, what its first start proposes, the
outer frame is as above, stderr stays empty while Alt+F4 shows desktop 4 (its own key there:
the window never sees it, and Enlightenment sends its compositor's messages), and its close
key Ctrl+Alt+X ends the program with exit code 0. (Its default profile only starts the wizard,
which sets up the standard or the tiling profile; both bind Alt+F4 so.)
no-window-manager: on a bare Xvfb the client area is 658 x 459 at (85, 72) and a click on
the exit link ends the program with exit code 0.
weston, mutter, kwin_wayland (with --bus): under that compositor, headless, on a socket of
its own and without X (mutter and kwin_wayland as the user nobody when run as root: they
refuse root), the program starts as a native Wayland client with the desktop file's app id
and an outer size of 658 x 459, asks no decoration of the compositor for its window or its
boxes, whose frames it draws itself with the close button alone, gives a box the window as
its parent, and its caption's close button, pressed over the accessibility bus, ends it with
exit code 0 and nothing on stderr; kwin_wayland's own record of the frame is 658 x 459.
sway (with --bus): under sway the frame is sway's alone; the exit link ends the program with
exit code 0 and nothing on stderr.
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
every other server (window manager, Enlightenment, compositor, accessibility bus) is started here and ended by
its pid. Exits 0 when everything holds, 1 when something does not, 77 when a tool it needs is
not installed (scripts/private-servers.sh exits 77 itself without Xvfb or D-Bus).
"""

import json
import os
import pwd
import re
import shutil
import socket
import subprocess
import sys
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import (has_module, in_scratch, press, private_servers,  # noqa: E402
                     use_python_with, wait_for)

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
# Enlightenment's profiles, as its first start's wizard sets them up.
E_PROFILES = "/usr/share/enlightenment/data/config"
WAYLAND_COMPOSITORS = ("weston", "mutter", "kwin_wayland")
CASES = (*WINDOW_MANAGERS, "xfwm4-2x", "enlightenment", "no-window-manager",
         "fake-window-manager", *WAYLAND_COMPOSITORS, "sway", "no-display")
# The cases that wait on the program and the window manager over X (python3-xlib).
X_CASES = (*WINDOW_MANAGERS, "no-window-manager", "fake-window-manager")
failures = []


def log(*parts):
    print("real_desktops:", *parts, flush=True)


def expect(condition, what):
    log(("ok: " if condition else "FAILED: ") + what)
    if not condition:
        failures.append(what)


def output(argv, env):
    result = subprocess.run(argv, env=env, capture_output=True, text=True, timeout=10)
    return result.stdout if result.returncode == 0 else ""


def missing_tools(case):
    tools = {"weston": ["weston", LAUNCHER], "no-display": [],
             "mutter": ["mutter", "dbus-run-session", LAUNCHER],
             "kwin_wayland": ["kwin_wayland", "dbus-run-session", "dbus-send", LAUNCHER],
             "sway": ["sway", "swaymsg", "dbus-run-session", LAUNCHER],
             "no-window-manager": ["xprop", "xwininfo"],
             "enlightenment": ["xprop", "xwininfo", "xdotool", "enlightenment_start"],
             "xfwm4-2x": ["xprop", "xwininfo", "wmctrl", "xfwm4"]
             }.get(case, ["xprop", "xwininfo", "wmctrl", case])
    if case == "fake-window-manager":
        tools = []
    missing = [tool for tool in tools if not shutil.which(tool)]
    if case in X_CASES and not has_module("Xlib"):
        missing.append("python3-xlib")
    wayland = case in WAYLAND_COMPOSITORS or case == "sway"
    if wayland and os.geteuid() == 0 and case != "weston" and not shutil.which("setpriv"):
        missing.append("setpriv")
    if wayland and not has_module("pyatspi"):
        missing.append("python3-pyatspi")
    if wayland and not any(
            os.path.exists(os.path.join(d, "platforms", "libqwayland-generic.so"))
            for d in qt_plugin_dirs()):
        missing.append("qt6-wayland")
    return missing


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


def settled(read, env, window):
    """A reading that stays the same for half a second."""
    last, since = None, time.monotonic()
    def stable():
        nonlocal last, since
        now = read(window, env)
        if now != last:
            last, since = now, time.monotonic()
            return None
        return now if now is not None and time.monotonic() - since >= 0.5 else None
    return wait_for("a settled reading", stable)


def wait_exit(program, seconds=60):
    try:
        return program.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        return None


def wait_for_window_manager(name, env, seconds=60):
    wait_for(name + " to manage the screen",
             lambda: "window id" in output(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env),
             seconds=seconds)


def start_window_manager(name, processes, scratch):
    """One of WINDOW_MANAGERS on the private X server, once it manages the screen; returns the
    environment for the program."""
    env = dict(scratch_env(scratch), **private_servers("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"))
    processes.start(name, WINDOW_MANAGERS[name], env=env, stdout=subprocess.DEVNULL,
                    stderr=subprocess.DEVNULL)
    wait_for_window_manager(name, env)
    return env


def start_synced(program_path, processes, env, sync, **output):
    """The program on X, once its window is on the screen and the program and then the window
    manager have handled all that came before; returns the process and its window."""
    program = processes.start("quorvel", [program_path], env=dict(env, QT_QPA_PLATFORM="xcb"),
                              **output)
    window = wait_for("the program's window", lambda: client_window(env))
    wait_for("the window on the screen", lambda: client_geometry(window, env))
    sync.client(int(window, 16))
    sync.window_manager()
    return program, window


def check_window_manager(program_path, case, processes, scratch):
    env = start_window_manager(case, processes, scratch)
    wm_name = output(["wmctrl", "-m"], env).splitlines()[0:1]
    log("window manager on %s: %s" % (env["DISPLAY"], wm_name))

    from x_sync import XSync
    sync = XSync(env["DISPLAY"])
    # The frame is final once the program has fitted itself to the extents the window manager
    # gave when it framed and mapped the window, and the window manager has done the fit.
    program, window = start_synced(program_path, processes, env, sync, stderr=subprocess.PIPE,
                                   text=True)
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
    program, window = start_synced(program_path, processes, env, sync, stderr=subprocess.DEVNULL)
    wait_for("the window to be active", lambda: int(window, 16) == active_window(env)
             and int(window, 16) == sync.input_focus())
    sync.window_manager()
    subprocess.run(["xdotool", "key", "alt+F4"], env=env, timeout=10)
    code = wait_exit(program)
    if code is None:
        explain_stuck(program, window, env)
    expect(code == 0, "Alt+F4 ends the program with 0 (got %s)" % code)


def check_frame(window, env, scale=1, within=1):
    """The outer frame is 658 x 459 with its top-left at (85, 72), times the scale, each
    within `within` screen pixels."""
    extents = settled(frame_extents, env, window)
    x, y, width, height = settled(client_geometry, env, window)
    left, right, top, bottom = extents
    outer = (width + left + right, height + top + bottom)
    place = (x - left, y - top)
    log("frame %d,%d,%d,%d; client %d x %d at (%d, %d); outer %d x %d at (%d, %d)"
        % (left, right, top, bottom, width, height, x, y, *outer, *place))
    wanted_outer = tuple(n * scale for n in OUTER)
    wanted_place = tuple(n * scale for n in PLACE)
    expect(all(abs(a - b) <= within for a, b in zip(outer, wanted_outer)),
           "outer size %d x %d is %d x %d" % (*outer, *wanted_outer))
    expect(all(abs(a - b) <= within for a, b in zip(place, wanted_place)),
           "frame top-left (%d, %d) is (%d, %d)" % (*place, *wanted_place))


def check_scaled(program_path, case, processes, scratch):
    """At scale 2 (QT_SCALE_FACTOR=2) the outer frame is 1316 x 918 at (170, 144) exactly,
    though the frame's 5, 5, 29, 5 screen pixels are no whole number of the client's."""
    env = start_window_manager(case.split("-")[0], processes, scratch)
    program = processes.start("quorvel", [program_path],
                              env=dict(env, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="2"),
                              stderr=subprocess.PIPE, text=True)
    window = wait_for("the program's window", lambda: client_window(env))
    check_frame(window, env, scale=2, within=0)
    subprocess.run(["wmctrl", "-i", "-c", window], env=env, timeout=10)
    ended_quietly(program, "a close by the window manager")


def start_enlightenment(profile, processes, scratch):
    """Enlightenment with `profile`, in a home of its own, as its first start's wizard sets it
    up; the standard profile binds Alt+F1 ... Alt+F12 to the desktops, closes with Ctrl+Alt+X."""
    home = os.path.join(scratch, "e-" + profile)
    config = os.path.join(home, ".e", "e", "config")
    shutil.copytree(os.path.join(E_PROFILES, profile), os.path.join(config, profile))
    shutil.copy(os.path.join(E_PROFILES, "profile.cfg"), config)
    env = dict(scratch_env(scratch), HOME=home, XDG_CONFIG_HOME=home + "/.config",
               XDG_CACHE_HOME=home + "/.cache", E_CONF_PROFILE=profile,
               **private_servers("DISPLAY", "DBUS_SESSION_BUS_ADDRESS"))
    os.makedirs(env["XDG_CONFIG_HOME"])
    wm = processes.start("enlightenment (%s)" % profile, ["enlightenment_start"], env=env,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for_window_manager("Enlightenment", env, seconds=30)
    return wm, env


def start_active(program_path, processes, env):
    program = processes.start("quorvel", [program_path], env=dict(env, QT_QPA_PLATFORM="xcb"),
                              stderr=subprocess.PIPE, text=True)
    window = wait_for("the program's window", lambda: client_window(env))
    settled(client_geometry, env, window)
    activate(window, env)
    return program, window


def activate(window, env):
    """The window active, whether the window manager's focus follows the pointer or not."""
    subprocess.run(["xdotool", "mousemove", "--window", window, "300", "200"], env=env,
                   timeout=10)
    subprocess.run(["xdotool", "windowactivate", window], env=env, timeout=10,
                   stderr=subprocess.DEVNULL)
    wait_for("the window to be active", lambda: int(window, 16) == active_window(env))


def ended_quietly(program, what):
    code = wait_exit(program)
    expect(code == 0, "%s ends the program with 0 (got %s)" % (what, code))
    stderr = program.stderr.read() if code is not None else "(still running)"
    expect(stderr == "", "stderr is empty (got %r)" % stderr)


def check_enlightenment(program_path, processes, scratch):
    _, env = start_enlightenment("standard", processes, scratch)
    program, window = start_active(program_path, processes, env)
    check_frame(window, env)
    # Alt+F4 is Enlightenment's own key here: it shows desktop 4 and never reaches the window,
    # which it marks hidden and sends its compositor's messages (_E_COMP_FLUSH, _E_COMP_DUMP).
    subprocess.run(["xdotool", "key", "alt+F4"], env=env, timeout=10)
    wait_for("desktop 4", lambda: "_NET_WM_STATE_HIDDEN" in output(
        ["xprop", "-id", window, "_NET_WM_STATE"], env))
    expect(program.poll() is None, "Alt+F4 shows desktop 4 under the standard profile")
    subprocess.run(["xdotool", "key", "alt+F1"], env=env, timeout=10)
    wait_for("desktop 1 again", lambda: "_NET_WM_STATE_HIDDEN" not in output(
        ["xprop", "-id", window, "_NET_WM_STATE"], env))
    # Enlightenment may open a box of its own meanwhile (no acpid, say), which would take the
    # key: the window is activated again until the key reaches it.
    for _ in range(3):
        activate(window, env)
        subprocess.run(["xdotool", "key", "ctrl+alt+x"], env=env, timeout=10)
        if wait_exit(program, 5) is not None:
            break
    ended_quietly(program, "Ctrl+Alt+X, its close key,")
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


def unprivileged(argv):
    """argv as the user nobody when run as root: mutter and kwin_wayland refuse root."""
    if os.geteuid() != 0:
        return argv
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"] + argv


def compositor_home(scratch):
    """A home and runtime directory of the compositor's own, its user's when run as root."""
    home = os.path.join(scratch, "compositor")
    os.mkdir(home, 0o700)
    if os.geteuid() == 0:
        os.chmod(scratch, 0o711)  # the way to it, nothing more
        nobody = pwd.getpwnam("nobody")
        os.chown(home, nobody.pw_uid, nobody.pw_gid)
    return home


def start_compositor(case, processes, scratch, env):
    """Starts the compositor headless; returns the absolute path of its socket."""
    name = "quorvel-test-%d" % os.getpid()
    if case == "weston":
        processes.start("weston", ["weston", "--backend=headless-backend.so", "--socket=" + name,
                                   "--idle-time=0", "--width=1280", "--height=1024"],
                        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        socket = os.path.join(env["XDG_RUNTIME_DIR"], name)
    else:
        home = compositor_home(scratch)
        own = {"HOME": home, "XDG_RUNTIME_DIR": home, "PATH": os.environ.get("PATH", "/usr/bin"),
               "XDG_CONFIG_HOME": home + "/config", "LANG": "C.UTF-8"}
        if case == "mutter":
            argv = ["mutter", "--headless", "--wayland", "--no-x11", "--wayland-display=" + name,
                    "--virtual-monitor", "1280x1024"]
        elif case == "sway":
            config = os.path.join(home, "sway.conf")
            with open(config, "w") as out:
                out.write("xwayland disable\noutput HEADLESS-1 resolution 1280x1024\n")
            os.chmod(config, 0o644)
            argv = ["sway", "-c", config]
            own.update(WLR_BACKENDS="headless", WLR_LIBINPUT_NO_DEVICES="1",
                       WLR_RENDERER="pixman")
        else:
            # A copy without the binary's capability bits, which an unprivileged user may not
            # take; headless it needs none.
            kwin = os.path.join(home, "kwin_wayland")
            shutil.copy(shutil.which("kwin_wayland"), kwin)
            os.chmod(kwin, 0o755)
            argv = ["sh", "-c", 'echo "$DBUS_SESSION_BUS_ADDRESS" > "$HOME/bus"; exec "$@"', "sh",
                    kwin, "--virtual", "--socket", name, "--width", "1280", "--height", "1024"]
            own.update(QT_LOGGING_RULES="kwin_scripting=true", QT_QPA_PLATFORM="offscreen")
        log_file = open(os.path.join(scratch, case + ".log"), "w")
        processes.start(case, unprivileged(["dbus-run-session", "--"] + argv), env=own,
                        stdout=log_file, stderr=subprocess.STDOUT)
        socket = os.path.join(home, name)
        if case == "sway":  # it names its socket itself
            return wait_for("sway's socket", lambda: next(
                (os.path.join(home, f) for f in sorted(os.listdir(home))
                 if f.startswith("wayland-") and not f.endswith(".lock")), None), seconds=30)
    wait_for(case + "'s socket", lambda: os.path.exists(socket), seconds=30)
    return socket


def kwin_frames(scratch):
    """Each window's frame as kwin_wayland has it (a script of its own prints them)."""
    home = os.path.join(scratch, "compositor")
    script = os.path.join(home, "frames.js")
    with open(script, "w") as out:
        out.write("var all = workspace.clientList();\n"
                  "for (var i = 0; i < all.length; ++i) { var g = all[i].frameGeometry;\n"
                  "  if (!all[i].transient) print('frame:', all[i].resourceClass, g.width, g.height); }\n")
    os.chmod(script, 0o644)
    bus = wait_for("kwin_wayland's session bus",
                   lambda: open(os.path.join(home, "bus")).read().strip()
                   if os.path.exists(os.path.join(home, "bus")) else None)
    send = unprivileged(["env", "DBUS_SESSION_BUS_ADDRESS=" + bus, "dbus-send", "--session",
                         "--print-reply", "--dest=org.kde.KWin", "/Scripting"])
    subprocess.run(send + ["org.kde.kwin.Scripting.loadScript", "string:" + script,
                           "string:quorvel-frames"], capture_output=True, timeout=10)
    subprocess.run(send + ["org.kde.kwin.Scripting.start"], capture_output=True, timeout=10)

    def printed():
        with open(os.path.join(scratch, "kwin_wayland.log"), errors="replace") as log_text:
            found = re.findall(r"frame: (\S+) (\d+) (\d+)", log_text.read())
        return {cls: (int(w), int(h)) for cls, w, h in found} or None
    return wait_for("kwin_wayland's frames", printed)


def wayland_env(case, processes, scratch):
    """The program's environment under the case's compositor, started headless."""
    env = dict(scratch_env(scratch), **private_servers("DBUS_SESSION_BUS_ADDRESS"))
    # The program's runtime directory, apart from the compositor's.
    env["XDG_RUNTIME_DIR"] = os.path.join(scratch, "runtime")
    os.mkdir(env["XDG_RUNTIME_DIR"], 0o700)
    env["WAYLAND_DISPLAY"] = start_compositor(case, processes, scratch, env)
    return env


def with_accessibility(env, processes):
    """Starts the accessibility bus; returns the program's environment on it and the bus as a
    screen reader reaches it."""
    processes.start("at-spi-bus-launcher", [LAUNCHER, "--launch-immediately"], env=env,
                    stderr=subprocess.DEVNULL)
    app_env = dict(env, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    # Under AddressSanitizer: Qt's Wayland libraries keep no frame pointers, so only full
    # unwinding reaches the frames by which tests/lsan.supp knows their one-time allocations.
    if "ASAN_OPTIONS" in app_env:
        app_env["ASAN_OPTIONS"] += ":fast_unwind_on_malloc=0"
    return app_env, Accessible(env)


def check_wayland(program_path, case, processes, scratch):
    """Natively under a headless compositor: the window's app id and outer size, the program's
    own tool-window frame (no decoration asked of the compositor, the close button alone), a
    box given the window as its parent, and the close button's exit code 0 and empty stderr."""
    env = wayland_env(case, processes, scratch)
    app_env, atspi = with_accessibility(env, processes)

    # The protocol log of a first run shows what the window announces, and a box's parent.
    traced = processes.start("quorvel (traced)", [program_path],
                             env=dict(app_env, WAYLAND_DEBUG="client"), stderr=subprocess.PIPE,
                             text=True)
    atspi.press("page tab", "Matrizes")
    atspi.press("push button", "Calcular o Determinante 3 × 3")
    box = atspi.find("alert", "Quorvel")
    box_caption = atspi.names("push button", within=atspi.find(
        "filler", "", within=box, parent_of=("push button", "Fechar")))
    atspi.press("push button", "OK", within=box)
    frames = kwin_frames(scratch) if case == "kwin_wayland" else None
    traced.terminate()
    trace = traced.communicate(timeout=10)[1]
    app_ids = re.findall(r'set_app_id\("([^"]*)"\)', trace)
    expect(APP_ID in app_ids, "the Wayland window's app id is %s (got %s)" % (APP_ID, app_ids))
    geometries = [tuple(map(int, g)) for g in
                  re.findall(r"set_window_geometry\(-?\d+, -?\d+, (\d+), (\d+)\)", trace)]
    buffers = [tuple(map(int, b)) for b in
               re.findall(r"create_buffer\(new id wl_buffer@\d+, \d+, (\d+), (\d+)", trace)]
    log("window geometries announced:", geometries[:3], "buffers:", buffers[:3])
    expect(geometries and geometries[0] == OUTER, "the outer size is 658 x 459")
    expect(buffers and all(abs(a - b) <= 1 for a, b in zip(buffers[0], OUTER)),
           "the first frame drawn is already 658 x 459")
    toplevels = re.findall(r"get_toplevel\(new id xdg_toplevel@(\d+)\)", trace)
    expect(toplevels and not re.search(r"get_toplevel_decoration\([^)]*xdg_toplevel@%s\)"
                                       % toplevels[0], trace),
           "no decoration is asked of the compositor: the frame is the program's own")
    parents = re.findall(r"xdg_toplevel@(\d+)\.set_parent\(xdg_toplevel@(\d+)\)", trace)
    log("toplevels:", toplevels, "parents (child, parent):", parents)
    expect(len(toplevels) >= 2 and (toplevels[1], toplevels[0]) in parents,
           "the box has the window as its parent, so the compositor places it over it")
    expect(len(toplevels) >= 2 and not re.search(
        r"get_toplevel_decoration\([^)]*xdg_toplevel@%s\)" % toplevels[1], trace) and
        box_caption == ["Fechar"], "the box's frame is the program's own, with the close button "
        "alone (got %s)" % box_caption)
    if frames is not None:
        log("kwin_wayland's frames:", frames)
        expect(frames.get(APP_ID) == OUTER, "kwin_wayland's frame is 658 x 459 (got %s)"
               % (frames.get(APP_ID),))

    program = processes.start("quorvel", [program_path], env=app_env,
                              stderr=subprocess.PIPE, text=True)
    caption_buttons = atspi.names("push button", within=atspi.find("filler", "", parent_of=(
        "push button", "Fechar")))
    log("the caption's buttons:", caption_buttons)
    expect(caption_buttons == ["Fechar"], "the caption has the close button alone")
    atspi.press("push button", "Fechar")
    ended_quietly(program, "the caption's close button")


def check_sway(program_path, processes, scratch):
    """Under sway, which frames every window that asks for no client-side decorations (and Qt
    6.4 cannot ask), the frame is sway's alone: the program draws none of its own."""
    env = wayland_env("sway", processes, scratch)
    home = os.path.dirname(env["WAYLAND_DISPLAY"])
    env["SWAYSOCK"] = wait_for("sway's IPC socket", lambda: next(
        (os.path.join(home, f) for f in os.listdir(home) if f.startswith("sway-ipc.")), None))
    app_env, atspi = with_accessibility(env, processes)
    program = processes.start("quorvel", [program_path], env=app_env,
                              stderr=subprocess.PIPE, text=True)
    atspi.find("link", "Sair do Programa")
    own_frame = [n for n in atspi.nodes() if n.getRoleName() == "push button" and
                 n.name == "Fechar"]
    expect(not own_frame, "the program draws no frame of its own under sway")

    def quorvel_node():
        tree = subprocess.run(unprivileged(["swaymsg", "-s", env["SWAYSOCK"], "-t", "get_tree"]),
                              capture_output=True, text=True, timeout=10).stdout
        stack = [json.loads(tree)] if tree else []
        while stack:
            node = stack.pop()
            if node.get("app_id") == APP_ID:
                return node
            stack.extend(node.get("nodes", []) + node.get("floating_nodes", []))
        return None
    node = wait_for("the window in sway's tree", quorvel_node)
    log("sway: border %s, rect %s, window %s, title bar %s" % (
        node.get("border"), node.get("rect"), node.get("window_rect"), node.get("deco_rect")))
    expect(node.get("border") not in ("none", "csd"), "sway draws the window's frame")
    atspi.press("link", "Sair do Programa")
    ended_quietly(program, "the exit link")


class Accessible:
    """The program on the accessibility bus, as a screen reader reaches it."""

    def __init__(self, env):
        os.environ.update({k: env[k] for k in ("DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")})
        os.environ.pop("DISPLAY", None)
        import pyatspi
        self.desktop = pyatspi.Registry.getDesktop(0)

    def nodes(self, within=None):
        roots = [within] if within is not None else [
            app for app in (self.desktop.getChildAtIndex(i)
                            for i in range(self.desktop.childCount))
            if app is not None and app.name == "quorvel"]
        stack = list(roots)
        while stack:
            node = stack.pop()
            if node is None:
                continue
            yield node
            stack.extend(node.getChildAtIndex(j) for j in range(node.childCount))

    def find(self, role, name, within=None, parent_of=None):
        def found():
            for node in self.nodes(within):
                if parent_of is not None:
                    if any(c is not None and c.getRoleName() == parent_of[0] and
                           c.name == parent_of[1]
                           for c in (node.getChildAtIndex(j) for j in range(node.childCount))):
                        return node
                elif node.getRoleName() == role and node.name == name:
                    return node
            return None
        return wait_for("%s %r on the accessibility bus" % (role, name), found, seconds=30)

    def names(self, role, within):
        return [within.getChildAtIndex(j).name for j in range(within.childCount)
                if within.getChildAtIndex(j) is not None and
                within.getChildAtIndex(j).getRoleName() == role]

    def press(self, role, name, within=None):
        press(self.find(role, name, within))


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
    if case in WAYLAND_COMPOSITORS or case == "sway":
        use_python_with("pyatspi")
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
            elif case == "xfwm4-2x":
                check_scaled(program_path, case, processes, scratch)
            elif case == "enlightenment":
                check_enlightenment(program_path, processes, scratch)
            elif case == "no-window-manager":
                check_bare_x(program_path, processes, scratch)
            elif case == "fake-window-manager":
                check_fake_window_manager(program_path, processes, scratch)
            elif case in WAYLAND_COMPOSITORS:
                check_wayland(program_path, case, processes, scratch)
            elif case == "sway":
                check_sway(program_path, processes, scratch)
            else:
                check_no_display(program_path, processes, scratch)
        except RuntimeError as error:
            expect(False, str(error))
        return 1 if failures else 0

    return in_scratch("quorvel-desktop-", run)


if __name__ == "__main__":
    sys.exit(main())
