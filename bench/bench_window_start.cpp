// From starting a program to its mapped main window, under the X server of DISPLAY (run it
// as `xvfb-run -a build/bin/bench_window_start [RUNS]`): the program against a bare Qt
// window that builds two web views before it shows itself, run in turns, each started
// afresh and ended once its window is mapped. Prints the medians and their ratio (the goal:
// 0.7 or less).
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
    xcb_connection_t* x = nullptr;
    xcb_window_t root = 0;
    xcb_atom_t pidAtom = 0;
};

xcb_atom_t atom(xcb_connection_t* x, const char* name)
{
    const auto cookie = xcb_intern_atom(x, 0, std::uint16_t(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(x, cookie, nullptr), &std::free);
    return reply ? reply->atom : 0;
}

// The process a window says it belongs to (_NET_WM_PID), or 0.
pid_t windowPid(const Connection& c, xcb_window_t window)
{
    const auto cookie = xcb_get_property(c.x, 0, window, c.pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(c.x, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return pid_t(*static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get())));
}

// Starts `program` in a process group of its own, so that its helper processes end with it.
pid_t start(const std::string& program)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return failed ? 0 : pid;
}

void stop(pid_t pid)
{
    kill(-pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    kill(-pid, SIGKILL);
    // Let the helpers go before the next start.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

// Milliseconds from the start of `program` until the X server maps a window of its process.
std::optional<double> timeToMappedWindow(const Connection& c, const std::string& program)
{
    while (xcb_generic_event_t* stale = xcb_poll_for_event(c.x))
        std::free(stale);
    const auto started = Clock::now();
    const pid_t pid = start(program);
    if (pid == 0)
        return std::nullopt;
    std::optional<double> taken;
    const auto deadline = started + std::chrono::seconds(30);
    while (!taken && Clock::now() < deadline) {
        xcb_generic_event_t* event = xcb_poll_for_event(c.x);
        if (!event) {
            if (xcb_connection_has_error(c.x))
                break;
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        const auto at = Clock::now();
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (!map->override_redirect && windowPid(c, map->window) == pid)
                taken = std::chrono::duration<double, std::milli>(at - started).count();
        }
        std::free(event);
    }
    stop(pid);
    return taken;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 21;
    if (runs < 1 || !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "usage: xvfb-run -a %s [RUNS]   (RUNS at least 1, 21 by default)\n", argv[0]);
        return 2;
    }
    // Both programs write their web engine's caches into one home of their own.
    char home[] = "/tmp/quarnel-bench-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    for (const char* folder : {"config", "cache", "data", "runtime"})
        std::filesystem::create_directories(std::string(home) + "/" + folder);
    std::filesystem::permissions(std::string(home) + "/runtime", std::filesystem::perms::owner_all);
    setenv("HOME", home, 1);
    setenv("XDG_CONFIG_HOME", (std::string(home) + "/config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (std::string(home) + "/cache").c_str(), 1);
    setenv("XDG_DATA_HOME", (std::string(home) + "/data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (std::string(home) + "/runtime").c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // The web engine refuses to run as root with its sandbox.
    if (geteuid() == 0)
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);

    Connection c;
    int screenNumber = 0;
    c.x = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c.x)) {
        std::fprintf(stderr, "bench_window_start: no X server at DISPLAY\n");
        return 1;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c.x));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&screens);
    c.root = screens.data->root;
    c.pidAtom = atom(c.x, "_NET_WM_PID");
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c.x, c.root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c.x);

    const std::string programs[] = {QUARNEL_PROGRAM, BARE_PROGRAM};
    std::vector<double> times[2];
    // One start of each first, not counted: the disk cache and the engine's files settle.
    for (int run = -1; run < runs; ++run)
        for (int which = 0; which < 2; ++which) {
            // In turns, each going first as often.
            const int index = (run % 2 == 0) ? which : 1 - which;
            const auto taken = timeToMappedWindow(c, programs[index]);
            if (!taken) {
                std::fprintf(stderr, "bench_window_start: %s mapped no window\n", programs[index].c_str());
                return 1;
            }
            if (run >= 0)
                times[index].push_back(*taken);
        }
    xcb_disconnect(c.x);
    std::filesystem::remove_all(home);

    const double program = median(times[0]);
    const double bare = median(times[1]);
    std::printf("runs: %d of each, in turns, one X server\n", runs);
    std::printf("quarnel, start to mapped window:        median %7.1f ms (min %.1f, max %.1f)\n", program,
                *std::min_element(times[0].begin(), times[0].end()),
                *std::max_element(times[0].begin(), times[0].end()));
    std::printf("two web views first, start to mapped:   median %7.1f ms (min %.1f, max %.1f)\n", bare,
                *std::min_element(times[1].begin(), times[1].end()),
                *std::max_element(times[1].begin(), times[1].end()));
    std::printf("ratio: %.2f (goal: 0.70 or less)\n", program / bare);
    return 0;
}
