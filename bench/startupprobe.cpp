// Start-up and peak memory of a program and two floors, measured from outside in the same
// way: the time from spawning the process to the first MapNotify of a top-level window of it
// on the root window, then VmHWM after one second idle. The three run in turn, the first of
// each round rotating, after one uncounted warm-up run each. The program is held to the floor
// that shows text; the one without text is printed for reference. Needs DISPLAY (an X server
// without a window manager, so that the program's own map reaches the root window) and prints
// rows for bench/run.sh.
// Usage: startup_probe ROUNDS PROGRAM TEXT-FLOOR BARE-FLOOR

#include "benchtable.h"

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The probe's own environment, handed to every child by posix_spawn, so each program reaches the
// same DISPLAY that the probe watches.
extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// The failure message at the end of waitForMap spells this out as 30 s, so the two change
// together.
constexpr auto kMapTimeout = std::chrono::seconds(30);
// VmHWM is read only after this pause, so the peak also covers what a program allocates in its
// first second after mapping.
constexpr auto kIdle = std::chrono::seconds(1);
// The program's median start-up may be at most 10% above the text floor's median: a floor of 200
// ms allows 220 ms.
constexpr double kMaxStartRatio = 1.1;
// The program's median peak may exceed the text floor's median peak by at most this much.
constexpr double kMaxExtraMiB = 4.0;

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "startup_probe: %s\n", message.c_str());
    std::exit(1);
}

// One run: milliseconds from the spawn to the map, and VmHWM in MiB.
struct Sample
{
    double mapMs;
    double peakMiB;
};

// Keeps one X connection across all runs. Its construction subscribes to the root window's
// substructure events, which is what lets run see each child's top-level map. It is not copyable
// because the destructor closes the connection.
class Probe
{
public:
    Probe()
    {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(m_connection))
            fail("cannot connect to the X server on DISPLAY");
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // Steps to the screen that DISPLAY names, so m_root is the root that the program maps on.
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screen);
        m_root = screen.data->root;

        const char name[] = "_NET_WM_PID";
        xcb_intern_atom_reply_t *atom =
            xcb_intern_atom_reply(m_connection, xcb_intern_atom(m_connection, 0, sizeof name - 1, name), nullptr);
        if (!atom)
            fail("cannot intern _NET_WM_PID");
        m_pidAtom = atom->atom;
        std::free(atom);

        // SubstructureNotify on the root delivers a MapNotify for each direct child of the root,
        // and top-level windows are such children as long as no window manager reparents them.
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        // The checked request together with xcb_request_check makes a refusal show up here instead
        // of as a silent absence of events.
        xcb_void_cookie_t cookie =
            xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t *error = xcb_request_check(m_connection, cookie)) {
            std::free(error);
            fail("cannot watch the root window");
        }
    }

    ~Probe() { xcb_disconnect(m_connection); }

    Probe(const Probe &) = delete;
    Probe &operator=(const Probe &) = delete;

    Sample run(const std::string &program)
    {
        // Discards events queued since the previous run, so the wait looks only at events that
        // arrive after this spawn.
        drainEvents();

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // stdin and stdout go to /dev/null, so a child cannot print into the rows. stderr is
        // inherited.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        char *argv[] = {const_cast<char *>(program.c_str()), nullptr};

        // The clock starts before posix_spawn, so the figure includes process creation.
        const Clock::time_point start = Clock::now();
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned != 0)
            fail("cannot start " + program + ": " + std::strerror(spawned));

        // waitForMap exits the probe rather than returning when no map comes.
        const Clock::time_point mapped = waitForMap(pid, start);
        std::this_thread::sleep_for(kIdle);
        const double peakMiB = peakResidentMiB(pid);
        // The child is stopped only after VmHWM is read, because its /proc entry is gone once it
        // is reaped.
        stop(pid);
        return {std::chrono::duration<double, std::milli>(mapped - start).count(), peakMiB};
    }

private:
    void drainEvents()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // The time the first MapNotify of a top-level window of pid reached us.
    Clock::time_point waitForMap(pid_t pid, Clock::time_point start)
    {
        // Lets poll sleep until the server sends something, for at most 100 ms, so the timeout and
        // the child's exit are still checked.
        const int fd = xcb_get_file_descriptor(m_connection);
        while (Clock::now() - start < kMapTimeout) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                // The time is taken when the event is dequeued, before the round trip in ownerPid,
                // so that lookup is not counted.
                const Clock::time_point received = Clock::now();
                // The top bit marks events delivered through SendEvent; masking it counts those as
                // well.
                const bool map = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const auto *notify = reinterpret_cast<xcb_map_notify_event_t *>(event);
                // Override-redirect windows such as menus are excluded. Because && short-circuits,
                // ownerPid's round trip happens only for maps on the root.
                const bool ours =
                    map && notify->event == m_root && !notify->override_redirect && ownerPid(notify->window) == pid;
                std::free(event);
                if (ours)
                    return received;
            }
            if (xcb_connection_has_error(m_connection))
                fail("lost the X server");
            int status = 0;
            // Returns at once with WNOHANG. A child that exits without a window fails here with
            // its raw wait status instead of waiting out the timeout.
            if (waitpid(pid, &status, WNOHANG) == pid)
                fail("the program ended with status " + std::to_string(status) + " before its window appeared");
            pollfd readable = {fd, POLLIN, 0};
            poll(&readable, 1, 100);
        }
        // The child is stopped before fail exits, so it does not outlive the probe.
        stop(pid);
        fail("no window was mapped within 30 s");
    }

    // Reads _NET_WM_PID as a single 32-bit CARDINAL. The result is -1 when the property is absent
    // or has another shape, and -1 never matches a spawned pid.
    pid_t ownerPid(xcb_window_t window)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        pid_t pid = -1;
        // The value length is in bytes, so 4 means exactly one 32-bit item.
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            pid = pid_t(*static_cast<std::uint32_t *>(xcb_get_property_value(reply)));
        std::free(reply);
        return pid;
    }

    static double peakResidentMiB(pid_t pid)
    {
        const double kib = bench::statusKiB(std::to_string(pid), "VmHWM");
        if (std::isnan(kib))
            fail("no VmHWM for process " + std::to_string(pid));
        return kib / 1024.0;
    }

    // The blocking waitpid reaps the child, so no zombie is left and the next run starts only once
    // this one has ended.
    static void stop(pid_t pid)
    {
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = 0;
};

std::string ms(double value)
{
    return bench::fixed(value, 1) + " ms";
}

std::string mib(double value)
{
    return bench::fixed(value, 1) + " MiB";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 5)
        fail("usage: startup_probe ROUNDS PROGRAM TEXT-FLOOR BARE-FLOOR");
    const int rounds = std::atoi(argv[1]);
    if (rounds < 1)
        fail("ROUNDS must be at least 1");
    constexpr int kPrograms = 3;
    // Index 0 is the program, 1 the text floor and 2 the bare window. The rows below rely on this
    // order.
    const std::string programs[kPrograms] = {argv[2], argv[3], argv[4]};
    const char *const names[kPrograms] = {"program", "text floor", "bare window"};

    Probe probe;
    // Loads libraries, fonts and caches into memory, so that the first counted run of
    // none of them pays for it.
    for (const std::string &program : programs)
        probe.run(program);

    std::vector<double> mapMs[kPrograms], peakMiB[kPrograms];
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < kPrograms; ++turn) {
            // Rotates the first program of each round: round 0 runs 0, 1, 2 and round 1 runs 1, 2,
            // 0, so no program always runs right after the same one.
            const int which = (round + turn) % kPrograms;
            const Sample sample = probe.run(programs[which]);
            mapMs[which].push_back(sample.mapMs);
            peakMiB[which].push_back(sample.peakMiB);
            std::fprintf(stderr, "start-up round %d/%d, %s: %.1f ms to map, %.1f MiB peak\n", round + 1, rounds,
                         names[which], sample.mapMs, sample.peakMiB);
        }
    }

    double start[kPrograms], peak[kPrograms];
    for (int which = 0; which < kPrograms; ++which) {
        start[which] = bench::median(mapMs[which]);
        peak[which] = bench::median(peakMiB[which]);
    }
    const std::string runs = std::to_string(rounds) + " runs";
    const std::string textFloor = "text floor (line edit and button)";
    const std::string bareFloor = "bare Qt window (no text)";

    // Medians of 240 ms and 220 ms give 1.09, which is within 1.1.
    const double ratio = start[0] / start[1];
    bench::printRow("Start-up to first map, Quendra, " + runs, ms(start[0]), "– / " + ms(bench::maximum(mapMs[0])),
                    "≤ " + bench::fixed(kMaxStartRatio, 1) + " × text floor = " + ms(kMaxStartRatio * start[1]),
                    std::string(ratio <= kMaxStartRatio ? "yes" : "no") + " (" + bench::fixed(ratio, 2) + " ×)");
    bench::printRow("Start-up to first map, " + textFloor + ", " + runs, ms(start[1]),
                    "– / " + ms(bench::maximum(mapMs[1])), "—", "—");
    bench::printRow("Start-up to first map, " + bareFloor + ", " + runs, ms(start[2]),
                    "– / " + ms(bench::maximum(mapMs[2])), "—", "—");

    // Difference of the medians: 52.0 MiB against 49.5 MiB gives +2.5 MiB, which is within the
    // limit.
    const double extra = peak[0] - peak[1];
    bench::printRow("Peak memory (VmHWM) after 1 s idle, Quendra, " + runs, mib(peak[0]),
                    "– / " + mib(bench::maximum(peakMiB[0])), "≤ text floor + " + bench::fixed(kMaxExtraMiB, 0) + " MiB = " + mib(peak[1] + kMaxExtraMiB),
                    std::string(extra <= kMaxExtraMiB ? "yes" : "no") + " (+" + mib(extra) + ")");
    bench::printRow("Peak memory (VmHWM) after 1 s idle, " + textFloor + ", " + runs, mib(peak[1]),
                    "– / " + mib(bench::maximum(peakMiB[1])), "—", "—");
    bench::printRow("Peak memory (VmHWM) after 1 s idle, " + bareFloor + ", " + runs, mib(peak[2]),
                    "– / " + mib(bench::maximum(peakMiB[2])), "—", "—");
    return 0;
}
