// startup_probe: starts a program on $DISPLAY and times its first frame.
//
//   startup_probe [--min-size 600x400] [--quiet-ms 50] [--timeout-ms 10000] [--trace]
//                 -- PROGRAM [ARGS...]
//   -> exec_to_map_ms=41.20 exec_to_content_ms=48.75 vmrss_kib=25088 vmhwm_kib=25088 damage=3
//
// Times are CLOCK_MONOTONIC from the child's execvp() to:
//   map      the MapNotify of the first top-level of at least --min-size (of the child's
//            _NET_WM_PID when the window carries one);
//   content  the last DAMAGE to that window's screen area in the first burst after the map, a
//            burst being over after --quiet-ms without damage, and only if the area's pixels
//            then differ from what the screen showed before the exec (else it waits for more).
// VmRSS and VmHWM are read from /proc/PID/status one second after the map (or after the
// content, if that comes later). The child runs in its own process group, which is sent
// SIGTERM, then SIGKILL after two seconds; it and anything it started are reaped before the
// probe exits, and the child dies with the probe. --trace prints the map and each damage rectangle
// on stderr. Exit status: 0 measured, 1 failed (message on stderr), 2 usage.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Lets a signal end the run without skipping the cleanup: the measuring loop in main tests this
// flag at the top of each pass, and the child is then terminated and reaped before the exit status
// is chosen.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) {
    g_stop = 1;
}

// Milliseconds as a double, with the fraction kept. The clock is shared by all processes, so a
// time taken in the forked child can be subtracted from times taken in the probe.
double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The command points into argv, whose closing null pointer also ends the list for execvp. The
// timeout is applied twice: from the exec to the map, then from the map to the content.
struct Options {
    int minWidth = 600;
    int minHeight = 400;
    double quietMs = 50;
    double timeoutMs = 10000;
    bool trace = false;
    char** command = nullptr;
};

// Accepts a text only if it is a number from end to end: "50" passes, while "50ms", an empty text,
// a negative number and one too large for int are refused. Zero is allowed.
bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") {
            if (i + 1 >= argc)
                return std::nullopt;
            options.command = argv + i + 1;
            return options;
        }
        // Handled before the check for a following argument, because this option takes no value.
        if (arg == "--trace") {
            options.trace = true;
            continue;
        }
        if (i + 1 >= argc)
            return std::nullopt;
        std::string_view value = argv[++i];
        int number = 0;
        if (arg == "--min-size") {
            // For "600x400" the x is found at index 3, so "600" becomes the width and "400" the
            // height.
            auto x = value.find('x');
            if (x == std::string_view::npos || !ParseInt(value.substr(0, x), options.minWidth) ||
                !ParseInt(value.substr(x + 1), options.minHeight))
                return std::nullopt;
        } else if (arg == "--quiet-ms" && ParseInt(value, number)) {
            options.quietMs = number;
        } else if (arg == "--timeout-ms" && ParseInt(value, number)) {
            options.timeoutMs = number;
        } else {
            return std::nullopt;
        }
    }
    // Reached when the arguments run out without a "--", so there is no program to start.
    return std::nullopt;
}

long StatusKib(pid_t pid, std::string_view key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon must follow the key directly, so a key that is just the beginning of a longer
        // field name does not match. strtol then skips the blanks and stops at the unit.
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
            line[key.size()] == ':')
            return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
    }
    // The field is missing or the file could not be opened, for instance because the process is
    // gone.
    return -1;
}

// Empty when the window has no such property or it is not a single 32-bit cardinal. The caller
// treats that as an unknown owner, not as a mismatch.
std::optional<unsigned long> WindowPid(Display* display, Window window) {
    Atom property = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<unsigned long> pid;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<unsigned long*>(data);
    if (data)
        XFree(data);
    return pid;
}

struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
};

Rect Clip(Rect r, int screenWidth, int screenHeight) {
    // The right and bottom edges are taken before x and y are moved. With x = -10 and width 100
    // the edge is 90, so the result is x = 0 and width 90; moving x first would leave the width at
    // 100.
    int x2 = std::min(r.x + r.width, screenWidth), y2 = std::min(r.y + r.height, screenHeight);
    r.x = std::max(r.x, 0);
    r.y = std::max(r.y, 0);
    r.width = std::max(x2 - r.x, 0);
    r.height = std::max(y2 - r.y, 0);
    return r;
}

bool Intersects(const Rect& a, const XRectangle& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Compares the area's present pixels with the snapshot of the whole screen. The new image starts
// at the area's corner and the snapshot at the screen's, so only the snapshot's coordinates are
// offset. The area must already be clipped, or both reads could leave the screen. The search stops
// at the first differing pixel.
bool DiffersFrom(Display* display, Window root, const Rect& area, XImage* before) {
    if (area.width == 0 || area.height == 0)
        return false;
    XImage* now = XGetImage(display, root, area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
    if (!now)
        return false;
    bool differs = false;
    for (int y = 0; y < area.height && !differs; ++y)
        for (int x = 0; x < area.width && !differs; ++x)
            differs = XGetPixel(now, x, y) != XGetPixel(before, area.x + x, area.y + y);
    XDestroyImage(now);
    return differs;
}

// Starts the command in its own process group; returns its pid and the time just before exec.
std::optional<std::pair<pid_t, double>> Launch(char** command, int displayFd) {
    int fds[2];
    // Close-on-exec makes the pipe report the outcome: a successful exec closes the child's write
    // end and the parent reads end of file, while a failed one leaves it open for sending errno.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return std::nullopt;
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        close(fds[0]);
        close(displayFd);
        // Parent and child both set the group, so it exists whichever of them runs first and can
        // be signalled as soon as Launch returns.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would follow, so the child
        // checks that it still has the same parent.
        if (getppid() != parent)
            _exit(127);
        // The program's output goes to stderr, which keeps stdout for the probe's result line.
        dup2(STDERR_FILENO, STDOUT_FILENO);
        double execMs = NowMs();
        ssize_t ignored = write(fds[1], &execMs, sizeof execMs);
        execvp(command[0], command);
        int error = errno;
        ignored = write(fds[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    setpgid(pid, pid);
    // The parent has to drop its own write end, or the second read would never see end of file.
    close(fds[1]);
    double execMs = 0;
    int error = 0;
    ssize_t got;
    while ((got = read(fds[0], &execMs, sizeof execMs)) < 0 && errno == EINTR) {
    }
    // A child that left before sending its start time gives a short read here, which is reported
    // as EIO.
    bool ok = got == sizeof execMs;
    while (ok && (got = read(fds[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    close(fds[0]);
    // Zero bytes after the time means the exec succeeded; anything else is the errno of the failed
    // exec. The child is reaped here, as the caller gets no pid.
    if (!ok || got != 0) {
        std::fprintf(stderr, "startup_probe: cannot run %s: %s\n", command[0],
                     std::strerror(ok ? error : EIO));
        waitpid(pid, nullptr, 0);
        return std::nullopt;
    }
    return std::pair{pid, execMs};
}

bool Exited(pid_t pid) {
    siginfo_t info{};
    // WNOWAIT leaves an ended child unreaped, so its pid and group id cannot be reused before
    // Terminate signals them. With WNOHANG the call also succeeds when nothing has ended, and
    // si_pid then stays 0 from the initialisation.
    return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid;
}

std::vector<pid_t> Children() {
    std::vector<pid_t> pids;
    // The kernel lists children by thread; the main thread's id equals the process id, so this
    // finds those forked or adopted by it.
    std::ifstream children("/proc/self/task/" + std::to_string(getpid()) + "/children");
    for (pid_t pid; children >> pid;)
        pids.push_back(pid);
    return pids;
}

// Ends the child's process group: SIGTERM, SIGKILL after two seconds. The group is signalled
// only while the unreaped child still holds its id. The probe is a subreaper, so whatever the
// child left running elsewhere is its own child now and is killed by pid and reaped too.
void Terminate(pid_t pid) {
    kill(-pid, SIGTERM);
    double deadline = NowMs() + 2000;
    while (!Exited(pid) && NowMs() < deadline)
        usleep(5000);
    kill(-pid, SIGKILL);
    for (int round = 0;; ++round) {
        // Ended children are reaped before the list is read, since unreaped ones would still
        // appear in it.
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        std::vector<pid_t> left = Children();
        if (left.empty())
            break;
        // Leftover processes get about a second (100 rounds of 10 ms) to end by themselves.
        // Killing is repeated in later rounds because the death of one process can hand its own
        // children to the probe.
        if (round >= 100)
            for (pid_t child : left)
                kill(child, SIGKILL);
        usleep(10000);
    }
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: startup_probe [--min-size WxH] [--quiet-ms N] "
                             "[--timeout-ms N] [--trace] -- PROGRAM [ARGS...]\n");
        return 2;
    }

    struct sigaction action {};
    // SA_RESTART is not set, so a signal interrupts poll and the loop gets to see g_stop at once.
    // The exec puts handled signals back to their defaults in the child.
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaction(signal, &action, nullptr);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_probe: cannot open display \"%s\"\n", XDisplayName(nullptr));
        return 1;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    int screen = DefaultScreen(display);
    Window root = RootWindow(display, screen);
    int screenWidth = DisplayWidth(display, screen), screenHeight = DisplayHeight(display, screen);
    // Map events and damage are requested before the launch, so that not even a very quick first
    // window is missed.
    XSelectInput(display, root, SubstructureNotifyMask);
    Damage damage = XDamageCreate(display, root, XDamageReportRawRectangles);
    XImage* before = XGetImage(display, root, 0, 0, static_cast<unsigned>(screenWidth),
                               static_cast<unsigned>(screenHeight), AllPlanes, ZPixmap);
    XSync(display, False);
    // Throws away what other programs caused up to now, so the loop starts with an empty queue.
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
    }
    if (!before) {
        std::fprintf(stderr, "startup_probe: cannot read the screen\n");
        return 1;
    }

    // Must precede the fork: from here on, orphaned descendants are handed to the probe, where
    // Children can find them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    auto launched = Launch(options->command, ConnectionNumber(display));
    if (!launched)
        return 1;
    auto [pid, execMs] = *launched;

    Window window = None;
    Rect area;
    // Zero means "not yet" for these times. Resetting firstDamageMs to zero also marks that no
    // burst is under way.
    double mapMs = 0, firstDamageMs = 0, lastDamageMs = 0, contentMs = 0;
    int damageCount = 0;
    const char* failure = nullptr;
    long rssKib = -1, hwmKib = -1;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};

    while (!g_stop && !failure) {
        double now = NowMs();
        if (window == None && now - execMs > options->timeoutMs) {
            failure = "no window was mapped";
            break;
        }
        if (window != None && contentMs == 0 && now - mapMs > options->timeoutMs) {
            failure = "the window showed no content";
            break;
        }
        // With the map at 5000 and content at 5200, memory is read at 6000; with content at 7500,
        // as soon as that content is confirmed.
        if (contentMs != 0 && now >= std::max(mapMs + 1000, contentMs)) {
            rssKib = StatusKib(pid, "VmRSS");
            hwmKib = StatusKib(pid, "VmHWM");
            break;
        }
        if (Exited(pid)) {
            failure = "the program ended before it was measured";
            break;
        }
        if (firstDamageMs != 0 && contentMs == 0 && now - lastDamageMs >= options->quietMs) {
            if (DiffersFrom(display, root, area, before))
                contentMs = lastDamageMs;
            else
                firstDamageMs = 0;
            continue;
        }

        int waitMs = 10;
        // For damage at 1000, a quiet time of 50 and now at 1045, this gives 6 ms; the added one
        // makes up for the cut fraction. The poll is capped at 10 ms so that exits and timeouts
        // are noticed as well.
        if (firstDamageMs != 0 && contentMs == 0)
            waitMs = std::max(1, static_cast<int>(lastDamageMs + options->quietMs - now + 1));
        // Xlib may already hold events it has read from the socket, which poll cannot see, so its
        // queue is asked first.
        if (!XPending(display) && poll(&fd, 1, std::min(waitMs, 10)) <= 0)
            continue;
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            double at = NowMs();
            if (event.type == damageEvent + XDamageNotify) {
                auto& notify = reinterpret_cast<XDamageNotifyEvent&>(event);
                // The region is emptied once per series, after its last rectangle, and also for
                // damage that is not counted below.
                if (!notify.more)
                    XDamageSubtract(display, damage, None, None);
                if (window != None && contentMs == 0 && Intersects(area, notify.area)) {
                    if (firstDamageMs == 0)
                        firstDamageMs = at;
                    lastDamageMs = at;
                    ++damageCount;
                    if (options->trace)
                        std::fprintf(stderr, "startup_probe: %8.2f ms damage %dx%d+%d+%d\n",
                                     at - execMs, notify.area.width, notify.area.height,
                                     notify.area.x, notify.area.y);
                }
            } else if (event.type == MapNotify && window == None && event.xmap.event == root &&
                       !event.xmap.override_redirect) {
                XWindowAttributes attributes;
                if (!XGetWindowAttributes(display, event.xmap.window, &attributes) ||
                    attributes.width < options->minWidth || attributes.height < options->minHeight)
                    continue;
                auto owner = WindowPid(display, event.xmap.window);
                if (owner && *owner != static_cast<unsigned long>(pid))
                    continue;
                window = event.xmap.window;
                mapMs = at;
                if (options->trace)
                    std::fprintf(stderr, "startup_probe: %8.2f ms map %dx%d+%d+%d\n", at - execMs,
                                 attributes.width, attributes.height, attributes.x, attributes.y);
                // The position reported is the outer corner of the border, so the border width is
                // added to reach the contents. The area is set at once, so damage queued behind
                // this map event is already tested against it.
                area = Clip({attributes.x + attributes.border_width,
                             attributes.y + attributes.border_width, attributes.width,
                             attributes.height},
                            screenWidth, screenHeight);
            }
        }
    }

    // Runs for success, failure and interruption alike, before any outcome is reported.
    Terminate(pid);
    XDestroyImage(before);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);

    if (g_stop) {
        std::fprintf(stderr, "startup_probe: interrupted\n");
        return 1;
    }
    if (failure) {
        std::fprintf(stderr, "startup_probe: %s: %s\n", options->command[0], failure);
        return 1;
    }
    // A memory figure of -1 means that its field could not be read.
    std::printf("exec_to_map_ms=%.2f exec_to_content_ms=%.2f vmrss_kib=%ld vmhwm_kib=%ld "
                "damage=%d\n",
                mapMs - execMs, contentMs - execMs, rssKib, hwmKib, damageCount);
    return 0;
}
