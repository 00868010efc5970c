// The benchmark: starts the program, the same-controls reference, the same reference with an
// empty WH_CALLWNDPROC hook on its thread (started with --hooked: the hook that the program's
// skin installs, with nothing done in it) and the empty window in turns, round after round, and
// measures each start:
//   - start-up to the first and to the finished picture (see watch_start_up);
//   - working set and private memory before and after the pointer first rests on the push
//     button (on the empty window: on its middle);
//   - over an idle stretch with the pointer outside: CPU time, context switches and wake-ups of
//     the process's threads, its read and write system calls, and the CPU time of the prefix's
//     wineserver (which serves every process of the prefix; the empty window's figure is its
//     base);
//   - the time of one repaint of each control and of the whole window, measured inside the
//     program's thread by repaint_timer.dll;
// and prints every figure as min / median / max with ratios and targets (figures.h). Exits 0
// when it measured, 1 when some program gave no figures at all, 2 on wrong arguments.
//   bench_runner [--rounds N] [--idle SECONDS] [--calls N] [--pictures DIR] --timer-dll DLL
//                PROGRAM REFERENCE FLOOR
// With --pictures, the finished picture of each program's first measured start is saved there
// as <exe name>.bmp.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "figures.h"
#include "repaint_request.h"
#include "screen_watch.h"
#include "started_program.h"
#include "stopwatch.h"
#include "unix_process.h"

namespace {

constexpr int window_width = 624, window_height = 392;  // all three programs' window
constexpr double finished_quiet_ms = 1500;              // still this long after the last change: finished
constexpr double start_up_timeout_ms = 30000;
constexpr double screen_settle_ms = 300;  // the desktop still before a start
constexpr double hover_settle_ms = 1000;  // the pointer's enter or leave painted
constexpr DWORD input_idle_timeout_ms = 5000;

struct options {
    int rounds = 5;
    int idle_seconds = 60;
    int repaint_calls = 100;
    std::string timer_dll;
    std::string pictures;
    std::string paths[3];  // the program, the reference, the floor
};

// One of the measured programs: what is started, its column and the name of its saved picture.
struct measured {
    std::string path, arguments, column, picture;
};

std::string utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

std::string file_name(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

RECT window_area() {
    const int left = (GetSystemMetrics(SM_CXSCREEN) - window_width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - window_height) / 2;
    return {left, top, left + window_width, top + window_height};
}

struct start_up_times {
    double first_ms;     // the first change of the window's area
    double finished_ms;  // the last one
};

// From CreateProcess to the finished picture: the window's area is sampled again and again, and
// the picture is finished at the last change before the area has stayed the same for
// finished_quiet_ms. The edit boxes' client areas are left out of the comparison: the clock
// writes a new text there every second and the caret blinks there, so with them the window
// would never stand still; everything else counts, the edit's frame included. A change is dated
// by the sample that first shows it, so the times are late by at most one sampling interval.
std::optional<start_up_times> watch_start_up(started_program& program, const measured& which,
                                             const std::string& picture_path, std::string& failure) {
    screen_sampler sampler(window_area());
    if (!wait_until_still(sampler, screen_settle_ms, start_up_timeout_ms)) {
        failure = "the screen did not stand still before the start";
        return std::nullopt;
    }
    const double start = counter_ms();
    if (!program.start(which.path, which.arguments, failure)) return std::nullopt;
    std::optional<double> first, last;
    bool ignoring_edits = false;
    for (;;) {
        const HWND window = program.window();
        if (window && !ignoring_edits) {
            sampler.ignore(edit_text_areas(window));
            ignoring_edits = true;
        }
        if (window && is_message_box(window)) {
            failure = "it showed a message box";
            return std::nullopt;
        }
        const double now = counter_ms() - start;
        if (sampler.sample_differs()) {
            if (!first) first = now;
            last = now;
        }
        if (window && last && now - *last >= finished_quiet_ms) {
            if (!picture_path.empty()) sampler.save(picture_path);
            return start_up_times{*first, *last};
        }
        if (!program.running()) {
            failure = "the process ended during its start";
            return std::nullopt;
        }
        if (now > start_up_timeout_ms) {
            failure = window ? "its window did not stand still within 30 s" : "no window within 30 s";
            return std::nullopt;
        }
        Sleep(1);
    }
}

struct idle_figures {
    double cpu_ms_per_minute, switches_per_minute, wake_ups_per_second, io_calls_per_second;
    std::optional<double> server_cpu_ms_per_minute;  // none without a wineserver to read
    int threads_lost;
};

// The process left alone with the pointer outside its window. Wake-ups are the voluntary
// context switches: each is a thread that went to sleep and was woken up again (under Wine that
// includes every wait for the wineserver's answer to a request).
std::optional<idle_figures> measure_idle(int pid, std::optional<int> server, int seconds) {
    const process_counters before = read_thread_counters(pid);
    const process_counters server_before = server ? read_thread_counters(*server) : process_counters{};
    const auto io_before = read_io_calls(pid);
    const double start = counter_ms();
    Sleep(static_cast<DWORD>(seconds) * 1000);
    const double minutes = (counter_ms() - start) / 60000.0;
    const auto io_after = read_io_calls(pid);
    const process_counters after = read_thread_counters(pid);
    const process_counters server_after = server ? read_thread_counters(*server) : process_counters{};
    if (before.empty() || after.empty() || !io_before || !io_after) return std::nullopt;
    const counter_change change = counters_between(before, after);
    std::optional<double> server_cpu;
    if (!server_before.empty() && !server_after.empty())
        server_cpu = counters_between(server_before, server_after).total.cpu_ns / 1e6 / minutes;
    return idle_figures{change.total.cpu_ns / 1e6 / minutes,
                        (change.total.voluntary + change.total.involuntary) / minutes,
                        change.total.voluntary / (minutes * 60),
                        (*io_after - *io_before) / (minutes * 60),
                        server_cpu,
                        change.threads_lost};
}

struct turn_figures {
    start_up_times start_up;
    memory_use before_hover, after_hover;
    idle_figures idle;
    std::map<int, double> repaint_us;
};

std::optional<turn_figures> run_turn(const measured& which, const options& o, const std::string& picture_path,
                                     std::optional<int> server, std::string& failure) {
    move_pointer(pointer_away());
    started_program program;
    const auto start_up = watch_start_up(program, which, picture_path, failure);
    if (!start_up) return std::nullopt;
    const auto pid = find_unix_process(file_name(which.path));
    if (!pid) {
        failure = "its Unix process was not found";
        return std::nullopt;
    }
    screen_sampler sampler(window_area());
    sampler.ignore(edit_text_areas(program.window()));
    const auto before_hover = read_memory(*pid);
    move_pointer(hover_point(program.window()));
    WaitForInputIdle(program.process(), input_idle_timeout_ms);
    wait_until_still(sampler, hover_settle_ms, start_up_timeout_ms);
    const auto after_hover = read_memory(*pid);
    move_pointer(pointer_away());
    WaitForInputIdle(program.process(), input_idle_timeout_ms);
    wait_until_still(sampler, hover_settle_ms, start_up_timeout_ms);
    if (!before_hover || !after_hover) {
        failure = "its memory could not be read";
        return std::nullopt;
    }
    const auto idle = measure_idle(*pid, server, o.idle_seconds);
    if (!idle) {
        failure = "its threads could not be read";
        return std::nullopt;
    }
    const auto repaints = measure_repaints(program.window(), program.process(), o.timer_dll, o.repaint_calls, failure);
    if (!repaints) return std::nullopt;
    return turn_figures{*start_up, *before_hover, *after_hover, *idle, *repaints};
}

struct repaint_row {
    int child_id;  // 0: the whole window
    const char8_t* name;
};
const repaint_row repaint_rows[] = {
    {220, u8"repaint 按钮1, push button, us"}, {200, u8"repaint 选择框1, check box, us"},
    {110, u8"repaint 编辑框1, edit, us"},      {100, u8"repaint 分组框1, group box, us"},
    {130, u8"repaint 分组框2, group box, us"}, {170, u8"repaint 列表框1, list box, us"},
    {140, u8"repaint 标签1, label, us"},       {240, u8"repaint 图片框1, picture box, us"},
    {0, u8"repaint whole window, us"},
};

// The table's rows, in the order printed.
struct table {
    figure first_pixels{"start-up to first pixels, ms", 0, {}, true};
    figure finished{"start-up to finished picture, ms", 0, target::ratio(1.15), true};
    figure working_set_before{"working set before hover, KiB", 0, {}, true};
    figure working_set_after{"working set after hover, KiB", 0, {}, true};
    figure private_before{"private memory before hover, KiB", 0, {}, true};
    figure private_after{"private memory after hover, KiB", 0, {}, true};
    // The first hover loads nothing: each start's own growth, not against a reference.
    figure private_growth{"private memory after / before hover", 3, target::absolute(1.05, "x")};
    figure idle_cpu{"idle CPU (user+kernel), ms per minute", 1, target::ratio(1.05)};
    figure switches{"idle context switches per minute", 0};
    figure wake_ups{"idle wake-ups per second", 2, target::ratio(1.05)};
    figure io_calls{"idle read+write system calls per second", 1};
    figure server_cpu{"wineserver CPU while idle, ms per minute", 1};
    std::vector<figure> repaints;
    figure executable{"executable size, KiB", 1, target::absolute(220, "KiB"), true};  // what the README promises

    table() {
        for (const repaint_row& row : repaint_rows) repaints.emplace_back(utf8(row.name), 0, target::ratio(1.1));
    }

    void add(program_role role, const turn_figures& t) {
        first_pixels.of(role).push_back(t.start_up.first_ms);
        finished.of(role).push_back(t.start_up.finished_ms);
        working_set_before.of(role).push_back(t.before_hover.working_set_kib);
        working_set_after.of(role).push_back(t.after_hover.working_set_kib);
        private_before.of(role).push_back(t.before_hover.private_kib);
        private_after.of(role).push_back(t.after_hover.private_kib);
        if (t.before_hover.private_kib > 0)
            private_growth.of(role).push_back(t.after_hover.private_kib / t.before_hover.private_kib);
        idle_cpu.of(role).push_back(t.idle.cpu_ms_per_minute);
        switches.of(role).push_back(t.idle.switches_per_minute);
        wake_ups.of(role).push_back(t.idle.wake_ups_per_second);
        io_calls.of(role).push_back(t.idle.io_calls_per_second);
        if (t.idle.server_cpu_ms_per_minute) server_cpu.of(role).push_back(*t.idle.server_cpu_ms_per_minute);
        for (size_t i = 0; i < repaints.size(); ++i) {
            const auto found = t.repaint_us.find(repaint_rows[i].child_id);
            if (found != t.repaint_us.end()) repaints[i].of(role).push_back(found->second);
        }
    }

    std::vector<figure> rows() const {
        std::vector<figure> all{first_pixels,   finished,      working_set_before, working_set_after,
                                private_before, private_after, private_growth,     idle_cpu,
                                switches,       wake_ups,      io_calls,           server_cpu};
        all.insert(all.end(), repaints.begin(), repaints.end());
        all.push_back(executable);
        return all;
    }
};

double file_kib(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return static_cast<double>(data.nFileSizeLow) / 1024.0;
}

void print_turn(int round, const std::string& name, const turn_figures& t) {
    std::printf(
        "round %d %-24s finished %6.0f ms, idle CPU %6.1f ms/min, %5.2f wake-ups/s, "
        "whole repaint %6.0f us%s\n",
        round, name.c_str(), t.start_up.finished_ms, t.idle.cpu_ms_per_minute, t.idle.wake_ups_per_second,
        t.repaint_us.count(0) ? t.repaint_us.at(0) : 0.0,
        t.idle.threads_lost ? " (a thread ended while idle: its share is missing)" : "");
    std::fflush(stdout);
}

std::optional<options> parse_arguments(int argc, char** argv) {
    options o;
    int path_count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool has_value = i + 1 < argc;
        if (arg == "--rounds" && has_value) o.rounds = std::atoi(argv[++i]);
        else if (arg == "--idle" && has_value) o.idle_seconds = std::atoi(argv[++i]);
        else if (arg == "--calls" && has_value) o.repaint_calls = std::atoi(argv[++i]);
        else if (arg == "--timer-dll" && has_value) o.timer_dll = argv[++i];
        else if (arg == "--pictures" && has_value) o.pictures = argv[++i];
        else if (path_count < 3 && arg.rfind("--", 0) != 0) o.paths[path_count++] = arg;
        else return std::nullopt;
    }
    if (path_count != 3 || o.timer_dll.empty() || o.rounds < 1 || o.idle_seconds < 1 || o.repaint_calls < 1)
        return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = parse_arguments(argc, argv);
    if (!parsed) {
        std::fprintf(stderr,
                     "usage: bench_runner [--rounds N] [--idle SECONDS] [--calls N] "
                     "[--pictures DIR] --timer-dll DLL PROGRAM REFERENCE FLOOR\n");
        return 2;
    }
    const options& o = *parsed;
    const auto& [program, reference, floor] = o.paths;
    const measured programs[role_count] = {
        {program, "", file_name(program), file_name(program)},
        {reference, "", "same-controls reference", file_name(reference)},
        {reference, "--hooked", "hooked reference", file_name(reference) + "-hooked"},
        {floor, "", "empty window (floor)", file_name(floor)}};
    std::string columns[role_count];
    for (int r = 0; r < role_count; ++r) columns[r] = programs[r].column;
    const auto server = find_wineserver();
    std::printf(
        "program, reference, hooked reference and floor in turns; rounds: %d; idle stretch: %d s; timed "
        "repaints per control: %d%s\n",
        o.rounds, o.idle_seconds, o.repaint_calls, server ? "" : "; the wineserver was not found");

    // One unmeasured start each fills the caches.
    for (const measured& which : programs) {
        started_program program;
        std::string ignored;
        watch_start_up(program, which, "", ignored);
    }

    table figures;
    std::vector<std::string> failures[role_count];
    for (int round = 1; round <= o.rounds; ++round) {
        for (int r = 0; r < role_count; ++r) {
            std::string failure;
            const bool keep_picture = !o.pictures.empty() && figures.finished.samples[r].empty();
            const std::string picture = keep_picture ? o.pictures + "\\" + programs[r].picture + ".bmp" : "";
            if (const auto turn = run_turn(programs[r], o, picture, server, failure)) {
                figures.add(static_cast<program_role>(r), *turn);
                print_turn(round, columns[r], *turn);
            } else {
                failures[r].push_back("round " + std::to_string(round) + ": " + failure);
                std::printf("round %d %-24s no figures: %s\n", round, columns[r].c_str(), failure.c_str());
            }
        }
    }
    for (int r = 0; r < role_count; ++r)
        figures.executable.of(static_cast<program_role>(r)).push_back(file_kib(programs[r].path));

    std::printf("\n");
    print_figures(figures.rows(), columns, o.rounds);
    std::printf(
        "\nRatios are of the medians. Repaints: the median of %d RedrawWindow calls inside "
        "the program's thread, per round. Under Wine the working set is the Linux resident "
        "set, Wine's own libraries included; private memory is the resident pages no other "
        "process shares.\n",
        o.repaint_calls);
    int status = 0;
    for (int r = 0; r < role_count; ++r) {
        for (const std::string& f : failures[r]) std::printf("%s, %s\n", columns[r].c_str(), f.c_str());
        if (figures.finished.samples[r].empty()) status = 1;
    }
    for (const figure& f : figures.repaints)
        for (program_role compared : {program_role::program, program_role::reference, program_role::hooked_reference})
            if (f.samples[static_cast<int>(compared)].empty()) status = 1;
    return status;
}
