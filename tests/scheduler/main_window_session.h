#pragma once
// The program's own main window for Windows-side tests: loaded through the shell from the template
// block the program embeds, with the real controls and handlers, on the test's thread. Power
// requests go to a recording platform for the whole process, so no test can reach the real one,
// and the local clock is one that the test sets.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/message_box_watch.h"
#include "tests/support/message_pump.h"
#include "tests/support/message_sequence.h"
#include "tests/support/recording_keep_awake_platform.h"
#include "tests/support/recording_power_platform.h"
#include "tests/support/test_clock_platform.h"
#include "tests/support/test_local_clock.h"

// A call that reached the platform (exit_windows, set_system_power_state or turn_display_off),
// with its time.
struct power_request {
    std::string call;
    ULONGLONG at;
};

// Records the requests with their times; the privilege steps before them are answered (and
// recorded) by the recording platform.
class timed_power_platform final : public power_platform {
public:
    // Appended on the GUI thread only, when the call returns: the shutdown and sleep requests, and
    // the display turned off.
    std::vector<power_request> requests, display_offs;
    std::atomic<int> request_count{0};  // of `requests`, readable from any thread
    // Those calls and the keep-awake platform's, in the order they were made.
    sequence_recorder<std::string> timeline;
    // Script: the next sleep request returns only after this long; the tick count runs on
    // meanwhile. Where `sleeping_clocks` are set (and in use), their unbiased time stands still
    // for that long, as in a real sleep; else the computer worked on, as in a request that came
    // back without a sleep. Sleep requests answer `sleep_answer` (0: Windows refused).
    DWORD next_sleep_lasts_ms = 0;
    test_clock_platform* sleeping_clocks = nullptr;
    std::int32_t sleep_answer = 1;
    void forget();

    std::uint32_t platform_id() override { return steps_.platform_id(); }
    bool open_process_token(std::uint32_t access, token_handle& token) override {
        return steps_.open_process_token(access, token);
    }
    bool lookup_privilege_value(const char* name, privilege_id& id) override {
        return steps_.lookup_privilege_value(name, id);
    }
    bool adjust_token_privileges(token_handle token, privilege_id id, std::uint32_t attributes) override {
        return steps_.adjust_token_privileges(token, id, attributes);
    }
    std::uint32_t last_error() override { return steps_.last_error(); }
    void close_token(token_handle token) override { steps_.close_token(token); }
    std::int32_t exit_windows(std::uint32_t flags, std::uint32_t reason) override;
    std::int32_t set_system_power_state(bool suspend, bool force) override;
    void turn_display_off(window_handle window) override;

private:
    void stamp(std::vector<power_request>& into);
    recording_power_platform steps_;
};

// Keeps nothing awake: records each call, and notes it in the power platform's timeline as
// "keep-awake state(system)" and so on.
class timed_keep_awake_platform final : public keep_awake_platform {
public:
    explicit timed_keep_awake_platform(timed_power_platform& power) : power_(power) {}
    recording_keep_awake_platform record;

    void set_execution_state(bool system_required) override;
    power_request_handle create_system_request(const std::string& reason) override;
    void end_system_request(power_request_handle request) override;

private:
    void note();
    timed_power_platform& power_;
};

inline const char* const forced_shutdown = "exit_windows(12, 0)";
// The local time at which each test's window loads: a Sunday afternoon, ten seconds into a
// minute, so that a moment a little later is still in the same minute.
inline constexpr SYSTEMTIME session_start_time = {2015, 3, 0, 8, 14, 27, 10, 0};
inline const char* const forced_sleep = "set_system_power_state(TRUE, TRUE)";

class main_window_session : public ::testing::Test {
public:
    // The local clock, for the whole process; set to session_start_time as each test begins.
    static test_local_clock& local_clock();

protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    static timed_power_platform& power();
    // The keep-awake request, recorded for the whole process.
    static recording_keep_awake_platform& awake();
    static timed_keep_awake_platform& timed_awake();

    HWND main_window() const;
    HWND control_window(std::uint32_t control_id) const;

    // A click as the user makes it (BM_CLICK: button down and up, then the notification).
    void click(std::uint32_t control_id);
    bool is_ticked(std::uint32_t box) const;
    // Selects list item `index` (-1: none), as the arrow keys or the mouse would.
    void select(std::uint32_t list, int index);
    // Appends an item to a list and returns its index.
    int add_item(std::uint32_t list, const char* text);
    std::int32_t countdown_period() const;
    // Adds a minutes item with this text (a fraction of a minute gives a countdown short enough
    // to watch), selects it with no hours and presses 确定, answering any message; returns the
    // period armed. armed_at_ is the time of the press.
    std::int32_t arm_minutes(const char* minutes);

    // Presses 确定 and answers every message box that it shows with OK, from a second thread;
    // `while_open` runs there for each box before it is answered. Returns the boxes in order.
    std::vector<message_box_view> press_确定(const std::function<void(const message_box_view&)>& while_open = {});

    DWORD gui_thread_ = 0;
    ULONGLONG load_started_ = 0;  // just before the window was loaded
    ULONGLONG armed_at_ = 0;
};
