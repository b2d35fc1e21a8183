"""A window manager for cases no real one produces: it frames nothing (the client stays a child
of the root), grants every configure request, maps what asks to be mapped, and sets
_NET_FRAME_EXTENTS to whatever it is told, when it is told: on the client's request before
mapping, as real ones do, or at any later moment the test chooses (python-xlib).

    wm = FakeWindowManager(display_name, extents=(1, 1, 20, 5))   # answered on request
    client = wm.wait_for_client()          # mapped, and its first events handled by it
    wm.move(client, 300, 200, 700, 500)    # as the user would, through the window manager
    wm.set_extents(client, (4, 4, 24, 4))  # late
    wm.geometry(client)                    # (x, y, width, height) once the client has acted

Every wait is for the client's answer to _NET_WM_PING, which it sends after handling all that
came before: no wait is for time.
"""

from Xlib import X, Xatom, display as xdisplay

from x_sync import handle_events, send_ping


class FakeWindowManager:
    def __init__(self, display_name, extents=None):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        self.extents = extents  # set on request and at mapping; None: only when told
        self.atom = self.display.intern_atom
        self.root.change_attributes(
            event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        check = self.root.create_window(-1, -1, 1, 1, 0, X.CopyFromParent)
        for window in (self.root, check):
            window.change_property(self.atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW, 32,
                                   [check.id])
        check.change_property(self.atom("_NET_WM_NAME"), self.atom("UTF8_STRING"), 8, b"fake")
        self.root.change_property(
            self.atom("_NET_SUPPORTED"), Xatom.ATOM, 32,
            [self.atom(name) for name in ("_NET_SUPPORTED", "_NET_SUPPORTING_WM_CHECK",
                                          "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS",
                                          "_NET_WM_PING")])
        self.display.sync()
        self.mapped = []
        self.configure_requests = 0
        self.pongs = set()
        self.serial = 0

    def close(self):
        self.display.close()

    def pump(self, done, what, seconds=30):
        """Handles events until done() holds; the seconds only bound a client that died."""
        handle_events(self.display, self.handle, done, what, seconds)

    def handle(self, event):
        if event.type == X.ConfigureRequest:
            self.configure_requests += 1
            granted = {key: getattr(event, key) for key, bit in (
                ("x", X.CWX), ("y", X.CWY), ("width", X.CWWidth), ("height", X.CWHeight))
                if event.value_mask & bit}
            if granted:
                event.window.configure(**granted)
        elif event.type == X.MapRequest:
            if self.extents is not None:
                self.set_extents(event.window, self.extents)
            event.window.map()
            self.mapped.append(event.window)
        elif event.type == X.ClientMessage:
            if event.client_type == self.atom("_NET_REQUEST_FRAME_EXTENTS"):
                if self.extents is not None:
                    self.set_extents(event.window, self.extents)
            elif (event.client_type == self.atom("WM_PROTOCOLS")
                  and event.data[1][0] == self.atom("_NET_WM_PING")):
                self.pongs.add(event.data[1][1])
        self.display.flush()

    def ping(self, client):
        """Returns once the client has handled everything sent to it before."""
        self.serial += 1
        serial = self.serial
        send_ping(self.display, client, serial)
        self.pump(lambda: serial in self.pongs, "the client's answer to a ping")

    def settle(self, client):
        # Qt fits the window a turn or two of its loop after it reads the extents.
        for _ in range(3):
            self.ping(client)

    def wait_for_request(self, since):
        """Returns once the client has asked to be configured after the count `since`."""
        self.pump(lambda: self.configure_requests > since, "the client's configure request")

    def wait_for_client(self):
        self.pump(lambda: self.mapped, "a client to map")
        client = self.mapped[-1]
        self.settle(client)
        return client

    def set_extents(self, client, extents):
        client.change_property(self.atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL, 32,
                               [value & 0xFFFFFFFF for value in extents])
        self.display.flush()

    def move(self, client, x, y, width, height):
        client.configure(x=x, y=y, width=width, height=height)
        self.display.flush()

    def geometry(self, client):
        self.settle(client)
        geometry = client.get_geometry()
        mapped = client.get_attributes().map_state == X.IsViewable
        return (geometry.x, geometry.y, geometry.width, geometry.height) if mapped else None
