#!/usr/bin/env python3
"""Reads the running program through the Linux accessibility bus, as a screen reader does.

    scripts/private-servers.sh --xvfb --bus atspi_check.py PROGRAM

Runs on the X server and the D-Bus session bus of its own that scripts/private-servers.sh
starts (CTest runs it so), and starts the accessibility bus launcher and PROGRAM. Then it
finds the application "quorvel" on the bus, presses the "Matrizes" tab through its accessible
action, and checks that the names of that page's fields reach the bus; then presses a
calculate button with the fields empty and checks that the message box reaches the bus as an
alert named "Quorvel", its text as its description and the focus on OK, and that OK closes
it. Every process it started is ended by its pid. Exits 0 when all of it holds, 1 when
something does not, 77 when AT-SPI is not installed (scripts/private-servers.sh exits 77
itself without Xvfb or D-Bus).
"""

import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from harness import (has_module, in_scratch, press, private_servers,  # noqa: E402
                     use_python_with, wait_for)

SKIP = 77
DEADLINE = time.monotonic() + 45
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
# Name: (role, the label's text that labels it, or None).
EXPECTED = {
    "Matriz 3 × 3, linha 1, coluna 2": ("text", None),
    "Matriz 2 × 2, linha 2, coluna 1": ("text", None),
    "Determinante da matriz 3 × 3": ("text", "Det:"),
    "Determinante da matriz 2 × 2": ("text", "Det:"),
    "Calcular o Determinante 3 × 3": ("push button", None),
    "Calcular o Determinante 2 × 2": ("push button", None),
    "Sair do programa": ("push button", None),
    "Sair do Programa": ("link", None),
}


def log(*parts):
    print("atspi_check:", *parts, flush=True)


def missing_packages():
    missing = []
    if not os.access(LAUNCHER, os.X_OK):
        missing.append(LAUNCHER)
    # Only whether it is there: importing it would connect to the wrong bus.
    if not has_module("pyatspi"):
        missing.append("python3-pyatspi")
    return missing


def wait_until(what, found):
    """wait_for within the one bound of the whole check."""
    return wait_for(what, found, seconds=DEADLINE - time.monotonic(), interval=0.2)


def descendants(accessible, depth=0):
    if accessible is None or depth > 40:
        return
    yield accessible
    for i in range(accessible.childCount):
        yield from descendants(accessible.getChildAtIndex(i), depth + 1)


def check(program, processes, scratch):
    private_servers("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR")
    env = dict(os.environ, HOME=scratch)

    processes.start("at-spi-bus-launcher", [LAUNCHER, "--launch-immediately"], env=env)

    app_env = dict(env, QT_QPA_PLATFORM="xcb", QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    processes.start("quorvel", [program], env=app_env)

    # The client side of AT-SPI reads the bus address from the environment when it loads:
    # the private bus, as for the program.
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)

    def application():
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == "quorvel":
                return app
        return None

    app = wait_until('the application "quorvel" on the bus', application)
    log('found application "%s" with %d window(s)' % (app.name, app.childCount))

    def matrices_tab():
        for node in descendants(app):
            if node.getRoleName() == "page tab" and node.name == "Matrizes":
                return node
        return None

    tab = wait_until('the "Matrizes" tab', matrices_tab)
    action = tab.queryAction()
    log('tab "%s" offers the actions %s'
        % (tab.name, [action.getName(i) for i in range(action.nActions)]))
    press(tab)

    def page_fields():
        seen = {}
        for node in descendants(app):
            if node.name in EXPECTED and node.getState().contains(pyatspi.STATE_SHOWING):
                seen[node.name] = node
        return seen if len(seen) == len(EXPECTED) else None

    try:
        seen = wait_until("the Matrizes page's names", page_fields)
    except RuntimeError as error:
        log(str(error))
        for node in descendants(app):
            if node.name:
                log("  on the bus: %s %r" % (node.getRoleName(), node.name))
        return 1

    failures = 0
    for name, (role, label) in EXPECTED.items():
        node = seen[name]
        labels = [relation.getTarget(i).name
                  for relation in node.getRelationSet()
                  if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                  for i in range(relation.getNTargets())]
        log('%s "%s": %s%s' % (node.getRoleName(), name, node.description or "(no description)",
                               "; labelled by %s" % labels if labels else ""))
        if node.getRoleName() != role:
            log("  expected the role %s" % role)
            failures += 1
        if label is not None and label not in labels:
            log("  expected the label %r" % label)
            failures += 1
    failures += check_message_box(app, pyatspi)
    return 1 if failures else 0


def check_message_box(app, pyatspi):
    """With the fields empty, a press of a calculate button brings the message box, which
    must reach the bus as an alert named by its caption, its text readable, OK focused."""
    def calculate_button():
        for node in descendants(app):
            if (node.getRoleName() == "push button" and node.name.startswith("Calcular")
                    and node.getState().contains(pyatspi.STATE_SHOWING)):
                return node
        return None

    press(wait_until("a calculate button", calculate_button))

    def alert():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.getRoleName() == "alert":
                return window
        return None

    try:
        box = wait_until("the message box as an alert", alert)
    except RuntimeError as error:
        log(str(error))
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            log("  window on the bus: %s %r" % (window.getRoleName(), window.name))
        return 1
    focused = [node for node in descendants(box)
               if node.getState().contains(pyatspi.STATE_FOCUSED)]
    log('alert "%s": %r; focused: %s' % (box.name, box.description,
                                          [(n.getRoleName(), n.name) for n in focused]))
    failures = 0
    if box.name != "Quorvel":
        log("  expected the name Quorvel")
        failures += 1
    if not box.description.startswith("Esta faltando colocar algum valor!"):
        log("  expected the message as the description")
        failures += 1
    if [(n.getRoleName(), n.name) for n in focused] != [("push button", "OK")]:
        log("  expected the focus on OK")
        failures += 1
    ok = [n for n in descendants(box) if n.getRoleName() == "push button" and n.name == "OK"]
    if ok:
        press(ok[0])
        try:
            wait_until("the message box to close", lambda: alert() is None)
        except RuntimeError as error:
            log(str(error))
            failures += 1
    return failures


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    use_python_with("pyatspi")
    missing = missing_packages()
    if missing:
        log("skipped, not installed: " + ", ".join(missing))
        return SKIP

    def run(processes, scratch):
        try:
            return check(os.path.abspath(sys.argv[1]), processes, scratch)
        except RuntimeError as error:
            log(str(error))
            return 1

    return in_scratch("quorvel-atspi-", run)


if __name__ == "__main__":
    sys.exit(main())
