"""Waits for what an X client and the window manager have done, not for time (python-xlib).

    sync = XSync(display_name)
    sync.client(window)   # the client has handled every event sent to it before, and run
                          # what it queued on them (three answers to _NET_WM_PING)
    sync.window_manager() # the window manager has handled every request made before (its
                          # answer to _NET_REQUEST_FRAME_EXTENTS for a window of our own)

After sync.client and then sync.window_manager, whatever the client asked of the window
manager on the events before is done: a reading then is final.

The event loop and the ping are fake_window_manager.py's too:
    handle_events(display, handle, done, what, seconds)   handle(event) until done()
    send_ping(display, client, serial)                    a _NET_WM_PING with that serial
"""

import select
import time

from Xlib import X, display as xdisplay
from Xlib.protocol import event as xevent


def handle_events(display, handle, done, what, seconds):
    """Passes the display's events to handle(event) until done() holds; raises RuntimeError
    after `seconds`, which only bound a client or window manager that died."""
    deadline = time.monotonic() + seconds
    while not done():
        if not display.pending_events():
            left = deadline - time.monotonic()
            if left <= 0:
                raise RuntimeError("timed out waiting for " + what)
            select.select([display.fileno()], [], [], min(left, 0.5))
            if not display.pending_events():
                continue
        handle(display.next_event())


def send_ping(display, client, serial):
    """Sends the client window a _NET_WM_PING, which it answers to the root window once it has
    handled everything sent to it before."""
    atom = display.intern_atom
    ping = xevent.ClientMessage(window=client, client_type=atom("WM_PROTOCOLS"),
                                data=(32, [atom("_NET_WM_PING"), serial, client.id, 0, 0]))
    client.send_event(ping, event_mask=X.NoEventMask)
    display.flush()


class XSync:
    def __init__(self, display_name, seconds=60):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        self.atom = self.display.intern_atom
        self.seconds = seconds  # only bounds a client or window manager that died
        # Qt answers a ping on the root window for StructureNotify, which anyone may select
        # beside the window manager.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.display.sync()
        self.serial = 0

    def close(self):
        self.display.close()

    def _until(self, found, what):
        seen = []
        handle_events(self.display, lambda e: found(e) and seen.append(e), lambda: seen, what,
                      self.seconds)

    def _ping(self, window):
        self.serial += 1
        serial = self.serial
        send_ping(self.display, self.display.create_resource_object("window", window), serial)
        ping_atom = self.atom("_NET_WM_PING")
        self._until(lambda e: e.type == X.ClientMessage and e.data[1][0] == ping_atom
                    and e.data[1][1] == serial, "the client's answer to a ping")

    def client(self, window):
        # Qt runs what it queued on an event a turn or two of its loop later.
        for _ in range(3):
            self._ping(window)

    def input_focus(self):
        """The window that has the keyboard focus: the server's own word, where
        _NET_ACTIVE_WINDOW may still name a window that is gone."""
        focus = self.display.get_input_focus().focus
        return focus if isinstance(focus, int) else focus.id

    def window_manager(self):
        probe = self.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent,
                                        event_mask=X.PropertyChangeMask)
        extents = self.atom("_NET_FRAME_EXTENTS")
        request = xevent.ClientMessage(window=probe,
                                       client_type=self.atom("_NET_REQUEST_FRAME_EXTENTS"),
                                       data=(32, [0, 0, 0, 0, 0]))
        self.root.send_event(request, event_mask=(X.SubstructureNotifyMask
                                                  | X.SubstructureRedirectMask))
        self.display.flush()
        try:
            self._until(lambda e: e.type == X.PropertyNotify and e.window.id == probe.id
                        and e.atom == extents, "the window manager's frame extents")
        finally:
            probe.destroy()
            self.display.flush()
