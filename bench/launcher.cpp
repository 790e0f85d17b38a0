// SPDX-License-Identifier: MIT
// Measures the game and a baseline program from outside, on the X server
// named by DISPLAY: start-up to the first complete frame, CPU time while
// running, and peak resident memory. It only starts the programs and looks at
// the screen and at /proc; neither program knows it is being measured.
//
//   bench-launcher startup RUNS GAME BASELINE
//   bench-launcher running RUNS SECONDS GAME BASELINE [XSERVER_PID]
//   bench-launcher memory  RUNS SETTLE_SECONDS GAME BASELINE
//
// The last line each mode prints is "RESULT <figure> <game> <baseline> <ratio>",
// which bench/run.sh gathers into its table.
#include "childprocess.h"
#include <X11/Xatom.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/ipc.h>
#include <sys/prctl.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Every wait is bounded, so a program that never shows its window fails the
// benchmark instead of hanging it.
constexpr auto windowTimeout = 30s;
constexpr auto stopTimeout = 5s;

[[noreturn]] void fail(const std::string &why)
{
    std::fprintf(stderr, "bench-launcher: %s\n", why.c_str());
    std::exit(1);
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The game's figure over the baseline's, round by round: each round runs the
// two in turn, so their ratio cancels what drifts between rounds.
std::vector<double> roundRatios(const std::vector<double> &game, const std::vector<double> &baseline)
{
    std::vector<double> r;
    for (size_t i = 0; i < game.size() && i < baseline.size(); ++i)
        r.push_back(baseline[i] > 0 ? game[i] / baseline[i] : 0);
    return r;
}

// "SPREAD <figure> <lowest> <highest>" of the round-by-round values.
void printSpread(const char *figure, std::vector<double> v)
{
    if (v.empty())
        return;
    std::sort(v.begin(), v.end());
    std::printf("SPREAD %s %.3f %.3f\n", figure, v.front(), v.back());
}

// ---- the programs under measurement ----

class Child
{
public:
    explicit Child(const std::string &program)
    {
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid < 0)
            fail("cannot fork");
        if (m_pid == 0) {
            // Never outlive the launcher, whatever happens to it.
            becomeQuietChildOf(parent);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
            ::_exit(127);
        }
    }
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;
    ~Child() { stop(); }

    pid_t pid() const { return m_pid; }

    bool running()
    {
        if (m_pid <= 0)
            return false;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        return true;
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        if (!reap(stopTimeout)) {
            ::kill(m_pid, SIGKILL);
            reap(stopTimeout);
        }
        m_pid = -1;
    }

private:
    bool reap(std::chrono::nanoseconds timeout)
    {
        const auto deadline = Clock::now() + timeout;
        for (;;) {
            const pid_t r = ::waitpid(m_pid, nullptr, WNOHANG);
            if (r == m_pid || (r < 0 && errno == ECHILD))
                return true;
            if (Clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(5ms);
        }
    }

    pid_t m_pid = -1;
};

// On-CPU time of every thread of a process, user and system together, in
// seconds. schedstat counts nanoseconds, where /proc/<pid>/stat counts ticks
// of 10 ms: too coarse for a baseline that spends a few hundred ms in 30 s.
double cpuSeconds(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *tasks = ::opendir(dir.c_str());
    if (!tasks)
        return -1;
    double total = 0;
    while (dirent *e = ::readdir(tasks)) {
        if (e->d_name[0] == '.')
            continue;
        std::ifstream in(dir + "/" + e->d_name + "/schedstat");
        unsigned long long ns = 0;
        if (in >> ns)
            total += double(ns) * 1e-9;
    }
    ::closedir(tasks);
    return total;
}

// A field of /proc/<pid>/status in kB, e.g. VmHWM.
long statusKb(pid_t pid, const std::string &field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0)
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    return -1;
}

// ---- the screen ----

int ignoreXError(Display *, XErrorEvent *)
{
    return 0; // windows come and go while we walk the tree
}

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB
};

class Screen
{
public:
    Screen()
    {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            fail("cannot open the display (is DISPLAY set?)");
        XSetErrorHandler(ignoreXError);
        m_root = DefaultRootWindow(m_display);
        m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        m_useShm = XShmQueryExtension(m_display);
    }
    ~Screen()
    {
        dropShm();
        XCloseDisplay(m_display);
    }

    // The viewable top-level window of a process, with its client area's
    // place on the screen.
    struct Found {
        Window window = 0;
        int x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<Found> findWindow(pid_t pid) { return search(m_root, pid, 0); }

    // What the screen shows over a rectangle: what a player would see.
    // Through shared memory where the server offers it: a plain GetImage of
    // the whole window takes Xvfb some 30 ms, which would blur the very
    // moment we are after; a shared-memory one takes a third of a millisecond.
    Frame grab(int x, int y, int width, int height)
    {
        Frame f;
        XImage *image = nullptr;
        if (shmImage(width, height) && XShmGetImage(m_display, m_root, m_shm, x, y, AllPlanes))
            image = m_shm;
        else
            image = XGetImage(m_display, m_root, x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        if (!image)
            return f;
        f.width = width;
        f.height = height;
        f.pixels.resize(size_t(width) * size_t(height));
        const bool fast = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
        for (int row = 0; row < height; ++row) {
            if (fast) {
                const auto *src = reinterpret_cast<const uint32_t *>(image->data + size_t(row) * image->bytes_per_line);
                for (int col = 0; col < width; ++col)
                    f.pixels[size_t(row) * width + col] = src[col] & 0xFFFFFF;
            } else {
                for (int col = 0; col < width; ++col)
                    f.pixels[size_t(row) * width + col] = uint32_t(XGetPixel(image, col, row)) & 0xFFFFFF;
            }
        }
        if (image != m_shm)
            XDestroyImage(image);
        return f;
    }

private:
    bool shmImage(int width, int height)
    {
        if (m_shm && m_shm->width == width && m_shm->height == height)
            return true;
        dropShm();
        if (!m_useShm)
            return false;
        const int screen = DefaultScreen(m_display);
        m_shm = XShmCreateImage(m_display, DefaultVisual(m_display, screen), unsigned(DefaultDepth(m_display, screen)),
                                ZPixmap, nullptr, &m_segment, unsigned(width), unsigned(height));
        if (!m_shm) {
            m_useShm = false;
            return false;
        }
        m_segment.shmid = ::shmget(IPC_PRIVATE, size_t(m_shm->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
        if (m_segment.shmid < 0) {
            XDestroyImage(m_shm);
            m_shm = nullptr;
            m_useShm = false;
            return false;
        }
        m_segment.shmaddr = m_shm->data = static_cast<char *>(::shmat(m_segment.shmid, nullptr, 0));
        m_segment.readOnly = False;
        const bool attached = XShmAttach(m_display, &m_segment);
        XSync(m_display, False);
        // Gone by itself once both sides have let go.
        ::shmctl(m_segment.shmid, IPC_RMID, nullptr);
        if (!attached) {
            ::shmdt(m_segment.shmaddr);
            m_shm->data = nullptr;
            XDestroyImage(m_shm);
            m_shm = nullptr;
            m_useShm = false;
        }
        return m_shm != nullptr;
    }

    void dropShm()
    {
        if (!m_shm)
            return;
        XShmDetach(m_display, &m_segment);
        XSync(m_display, False);
        ::shmdt(m_segment.shmaddr);
        m_shm->data = nullptr;
        XDestroyImage(m_shm);
        m_shm = nullptr;
    }

    std::optional<pid_t> windowPid(Window w)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::optional<pid_t> pid;
        if (XGetWindowProperty(m_display, w, m_pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
                == Success
            && data) {
            if (type == XA_CARDINAL && format == 32 && count == 1)
                pid = pid_t(*reinterpret_cast<unsigned long *>(data));
            XFree(data);
        }
        return pid;
    }

    // The window manager puts each client window into a frame of its own, so
    // the client lies a level or two below the root.
    std::optional<Found> search(Window parent, pid_t pid, int depth)
    {
        Window rootReturn = 0, parentReturn = 0;
        Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, parent, &rootReturn, &parentReturn, &children, &count))
            return std::nullopt;
        std::optional<Found> found;
        for (unsigned i = 0; i < count && !found; ++i) {
            const Window w = children[i];
            if (windowPid(w) == pid) {
                XWindowAttributes a;
                if (XGetWindowAttributes(m_display, w, &a) && a.map_state == IsViewable && a.c_class == InputOutput
                    && a.width > 1 && a.height > 1) {
                    Window child = 0;
                    Found f { w, 0, 0, a.width, a.height };
                    XTranslateCoordinates(m_display, w, m_root, 0, 0, &f.x, &f.y, &child);
                    found = f;
                }
            }
            if (!found && depth < 3)
                found = search(w, pid, depth + 1);
        }
        if (children)
            XFree(children);
        return found;
    }

    Display *m_display = nullptr;
    Window m_root = 0;
    Atom m_pidAtom = None;
    bool m_useShm = true;
    XImage *m_shm = nullptr;
    XShmSegmentInfo m_segment {};
};

// ---- start-up ----

// What the window shows once it has settled, and which of its pixels keep
// changing (the lights): two looks half a second apart, every pixel that
// differs widened by two pixels each way.
struct Reference {
    Frame frame;
    std::vector<uint8_t> volatilePixel;
    size_t steadyPixels = 0;
};

std::optional<Screen::Found> waitForWindow(Screen &screen, Child &child, Clock::time_point deadline)
{
    while (Clock::now() < deadline && child.running()) {
        if (auto found = screen.findWindow(child.pid()))
            return found;
        std::this_thread::sleep_for(1ms);
    }
    return std::nullopt;
}

Reference settledLook(Screen &screen, const std::string &program)
{
    Child child(program);
    const auto found = waitForWindow(screen, child, Clock::now() + windowTimeout);
    if (!found)
        fail(program + ": no window within the time allowed");
    std::this_thread::sleep_for(1500ms);
    auto w = screen.findWindow(child.pid()).value_or(*found);
    Reference r;
    r.frame = screen.grab(w.x, w.y, w.width, w.height);
    std::vector<uint8_t> changed(r.frame.pixels.size(), 0);
    for (int look = 0; look < 5; ++look) {
        std::this_thread::sleep_for(130ms);
        const Frame later = screen.grab(w.x, w.y, w.width, w.height);
        if (later.pixels.size() != r.frame.pixels.size())
            fail(program + ": the window changed size while settling");
        for (size_t i = 0; i < later.pixels.size(); ++i)
            changed[i] |= later.pixels[i] != r.frame.pixels[i];
    }
    r.volatilePixel.assign(changed.size(), 0);
    const int W = r.frame.width, H = r.frame.height;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (changed[size_t(y) * W + x])
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int yy = y + dy, xx = x + dx;
                        if (yy >= 0 && yy < H && xx >= 0 && xx < W)
                            r.volatilePixel[size_t(yy) * W + xx] = 1;
                    }
    r.steadyPixels = size_t(std::count(r.volatilePixel.begin(), r.volatilePixel.end(), 0));
    return r;
}

size_t mismatches(const Reference &ref, const Frame &f)
{
    if (f.pixels.size() != ref.frame.pixels.size())
        return ref.steadyPixels;
    size_t n = 0;
    for (size_t i = 0; i < f.pixels.size(); ++i)
        n += !ref.volatilePixel[i] && f.pixels[i] != ref.frame.pixels[i];
    return n;
}

struct StartupRun {
    double toMapped = 0; // ms from fork to the window being viewable
    double toFrame = 0;  // ms from fork to the settled look on screen
};

StartupRun startupOnce(Screen &screen, const std::string &program, const Reference &ref)
{
    StartupRun r;
    const auto t0 = Clock::now();
    Child child(program);
    const auto deadline = t0 + windowTimeout;
    const auto found = waitForWindow(screen, child, deadline);
    if (!found)
        fail(program + ": no window within the time allowed");
    r.toMapped = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    // Complete means every steady pixel of the settled look is there.
    while (Clock::now() < deadline) {
        const auto w = screen.findWindow(child.pid());
        if (w && w->width == ref.frame.width && w->height == ref.frame.height
            && mismatches(ref, screen.grab(w->x, w->y, w->width, w->height)) == 0) {
            r.toFrame = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            return r;
        }
        std::this_thread::sleep_for(500us);
    }
    fail(program + ": the window never showed its complete look");
}

int startup(int runs, const std::string &game, const std::string &baseline)
{
    Screen screen;
    // One unmeasured start each also brings both into the page cache.
    const Reference gameRef = settledLook(screen, game);
    const Reference baseRef = settledLook(screen, baseline);
    std::printf("# settled look: game %dx%d (%zu steady pixels), baseline %dx%d (%zu steady pixels)\n",
                gameRef.frame.width, gameRef.frame.height, gameRef.steadyPixels, baseRef.frame.width,
                baseRef.frame.height, baseRef.steadyPixels);
    std::vector<double> g, b, gm, bm;
    for (int i = 0; i < runs; ++i) {
        // Taking turns spreads any drift of the machine over both.
        const StartupRun rg = startupOnce(screen, game, gameRef);
        const StartupRun rb = startupOnce(screen, baseline, baseRef);
        std::printf("run %2d: game %7.1f ms (mapped %7.1f)   baseline %7.1f ms (mapped %7.1f)\n", i + 1, rg.toFrame,
                    rg.toMapped, rb.toFrame, rb.toMapped);
        std::fflush(stdout);
        g.push_back(rg.toFrame);
        gm.push_back(rg.toMapped);
        b.push_back(rb.toFrame);
        bm.push_back(rb.toMapped);
    }
    std::printf("median: game %.1f ms (mapped %.1f)   baseline %.1f ms (mapped %.1f)\n", median(g), median(gm),
                median(b), median(bm));
    printSpread("startup_ratio", roundRatios(g, b));
    std::printf("RESULT startup_ms %.1f %.1f %.3f\n", median(g), median(b), median(g) / median(b));
    return 0;
}

// ---- running ----

void waitSettled(Screen &screen, Child &child, const std::string &program)
{
    if (!waitForWindow(screen, child, Clock::now() + windowTimeout))
        fail(program + ": no window within the time allowed");
    std::this_thread::sleep_for(1s);
}

struct RunningRun {
    double cpu = 0;    // s of the program
    double server = 0; // s of the X server over the same span, if known
};

RunningRun runningOnce(Screen &screen, const std::string &program, double seconds, pid_t server)
{
    Child child(program);
    waitSettled(screen, child, program);
    const double c0 = cpuSeconds(child.pid());
    const double s0 = server > 0 ? cpuSeconds(server) : 0;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double c1 = cpuSeconds(child.pid());
    const double s1 = server > 0 ? cpuSeconds(server) : 0;
    if (!child.running() || c0 < 0 || c1 < 0)
        fail(program + ": ended while being measured");
    return { c1 - c0, s1 - s0 };
}

int running(int runs, double seconds, const std::string &game, const std::string &baseline, pid_t server)
{
    Screen screen;
    std::vector<double> g, b, gs, bs;
    for (int i = 0; i < runs; ++i) {
        const RunningRun rg = runningOnce(screen, game, seconds, server);
        const RunningRun rb = runningOnce(screen, baseline, seconds, server);
        std::printf("run %d: game %.3f s CPU (X server %.3f)   baseline %.3f s CPU (X server %.3f)   over %.0f s\n",
                    i + 1, rg.cpu, rg.server, rb.cpu, rb.server, seconds);
        std::fflush(stdout);
        g.push_back(rg.cpu);
        b.push_back(rb.cpu);
        gs.push_back(rg.server);
        bs.push_back(rb.server);
    }
    std::printf("median: game %.3f s (%.2f%% of a core, X server %.3f s)   baseline %.3f s (%.2f%%, X server %.3f s)\n",
                median(g), 100 * median(g) / seconds, median(gs), median(b), 100 * median(b) / seconds, median(bs));
    printSpread("running_ratio", roundRatios(g, b));
    std::printf("RESULT running_cpu_s %.3f %.3f %.3f\n", median(g), median(b), median(g) / median(b));
    return 0;
}

// ---- memory ----

long memoryOnce(Screen &screen, const std::string &program, double settle)
{
    Child child(program);
    waitSettled(screen, child, program);
    std::this_thread::sleep_for(std::chrono::duration<double>(settle));
    const long hwm = statusKb(child.pid(), "VmHWM");
    if (hwm < 0 || !child.running())
        fail(program + ": ended before its memory was read");
    return hwm;
}

int memory(int runs, double settle, const std::string &game, const std::string &baseline)
{
    Screen screen;
    std::vector<double> g, b;
    for (int i = 0; i < runs; ++i) {
        const long kg = memoryOnce(screen, game, settle);
        const long kb = memoryOnce(screen, baseline, settle);
        std::printf("run %d: game VmHWM %ld kB   baseline VmHWM %ld kB\n", i + 1, kg, kb);
        std::fflush(stdout);
        g.push_back(double(kg));
        b.push_back(double(kb));
    }
    std::printf("median: game %.0f kB   baseline %.0f kB   difference %.0f kB\n", median(g), median(b),
                median(g) - median(b));
    std::vector<double> differences;
    for (size_t i = 0; i < g.size(); ++i)
        differences.push_back(g[i] - b[i]);
    printSpread("memory_difference_kb", differences);
    std::printf("RESULT peak_rss_kb %.0f %.0f %.3f\n", median(g), median(b), median(g) / median(b));
    return 0;
}

int usage()
{
    std::fprintf(stderr,
                 "usage: bench-launcher startup RUNS GAME BASELINE\n"
                 "       bench-launcher running RUNS SECONDS GAME BASELINE [XSERVER_PID]\n"
                 "       bench-launcher memory  RUNS SETTLE_SECONDS GAME BASELINE\n");
    return 2;
}

} // namespace

int main(int argc, char *argv[])
{
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 2)
        return usage();
    const std::string mode = argv[1];
    if (mode == "startup" && argc == 5)
        return startup(std::atoi(argv[2]), argv[3], argv[4]);
    if (mode == "running" && (argc == 6 || argc == 7))
        return running(std::atoi(argv[2]), std::atof(argv[3]), argv[4], argv[5], argc == 7 ? std::atoi(argv[6]) : 0);
    if (mode == "memory" && argc == 6)
        return memory(std::atoi(argv[2]), std::atof(argv[3]), argv[4], argv[5]);
    return usage();
}
