"""What the Python test drivers share: waits on a state, the processes they start and end by
pid, the servers scripts/private-servers.sh started, and Debian's interpreter for Debian's
python3-* modules. Imported by path:

    sys.path.insert(0, os.path.join(<the repository>, "tests", "support"))
    import harness

    harness.wait_for("the window", lambda: find_window(), seconds=30)  # find_window()'s value
    harness.end(process, seconds=10)        # SIGTERM, then SIGKILL after 10 s; reaped
    harness.in_scratch("quorvel-x-", run)   # run(processes, scratch), everything ended after
"""

import importlib.util
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def wait_for(what, found, seconds=60, interval=0.1, error=RuntimeError):
    """Calls found() every `interval` seconds until it returns something true, and returns
    that; raises error("timed out waiting for " + what) once `seconds` have passed. The bound
    only catches what died: every wait is for a state."""
    deadline = time.monotonic() + seconds
    while True:
        result = found()
        if result:
            return result
        if time.monotonic() >= deadline:
            raise error("timed out waiting for " + what)
        time.sleep(interval)


def end(process, seconds):
    """Ends the process: SIGTERM, then SIGKILL if it has not ended within `seconds`; reaped."""
    if process.poll() is None:
        process.terminate()
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Processes:
    """Every process started here, each in a group of its own, ended by pid in reverse order."""

    def __init__(self):
        self.started = []

    def start(self, name, argv, **kwargs):
        process = subprocess.Popen(argv, start_new_session=True, **kwargs)
        self.started.append((name, process))
        return process

    def end_all(self):
        for _, process in reversed(self.started):
            # The process first, so that it can end and reap its own children.
            end(process, 5)
            # Children that it left behind in its group (the accessibility bus daemon, the
            # registry) go after it.
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass


def in_scratch(prefix, run):
    """Returns run(processes, scratch): a fresh directory of mode 700 and the processes started
    in it, all ended and the directory removed afterwards, on SIGTERM too."""
    processes = Processes()
    scratch = tempfile.mkdtemp(prefix=prefix)
    os.chmod(scratch, 0o700)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    try:
        return run(processes, scratch)
    finally:
        processes.end_all()
        shutil.rmtree(scratch, ignore_errors=True)


def private_servers(*names):
    """The addresses of the servers scripts/private-servers.sh started for this run."""
    missing = [name for name in names if not os.environ.get(name)]
    if missing:
        raise RuntimeError("%s not set: run under scripts/private-servers.sh"
                           % " and ".join(missing))
    return {name: os.environ[name] for name in names}


def has_module(name):
    """Whether the module is there, without importing it (pyatspi would connect to the bus of
    the moment)."""
    return importlib.util.find_spec(name) is not None


def use_python_with(module):
    """Debian's python3-* packages are installed for Debian's own interpreter, which need not be
    the first python3 on the PATH: without the module here, the script runs again under it."""
    system_python = "/usr/bin/python3"
    if (not has_module(module) and os.access(system_python, os.X_OK)
            and os.path.realpath(sys.executable) != os.path.realpath(system_python)):
        os.execv(system_python, [system_python] + sys.argv)


def press(accessible):
    """Does the accessible's "press" action (its first where it has none of that name), as a
    screen reader's user does."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("press") if "press" in names else 0)
