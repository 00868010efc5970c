#include "tests/scheduler/main_window_session.h"

#include <mutex>
#include <utility>

#include "app/shell.h"
#include "services/power_requests.h"
#include "ui/controls/control.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"
#include "ui/window_registry.h"

void timed_power_platform::forget() {
    requests.clear();
    display_offs.clear();
    request_count = 0;
    timeline.clear();
    next_sleep_lasts_ms = 0;
    sleeping_clocks = nullptr;
    sleep_answer = 1;
    steps_.calls.clear();
}

void timed_power_platform::stamp(std::vector<power_request>& into) {
    const std::string& call = steps_.calls.entries().back();
    into.push_back({call, GetTickCount64()});
    timeline.add(call);
    if (&into == &requests) ++request_count;
}

std::int32_t timed_power_platform::exit_windows(std::uint32_t flags, std::uint32_t reason) {
    const std::int32_t answer = steps_.exit_windows(flags, reason);
    stamp(requests);
    return answer;
}

std::int32_t timed_power_platform::set_system_power_state(bool suspend, bool force) {
    steps_.request_answer = suspend ? sleep_answer : 1;
    const std::int32_t answer = steps_.set_system_power_state(suspend, force);
    if (suspend) {
        const DWORD lasts = std::exchange(next_sleep_lasts_ms, 0);
        Sleep(lasts);
        if (sleeping_clocks) sleeping_clocks->slept_ms += lasts;
    }
    stamp(requests);
    return answer;
}

void timed_power_platform::turn_display_off(window_handle window) {
    steps_.turn_display_off(window);
    stamp(display_offs);
}

void timed_keep_awake_platform::set_execution_state(bool system_required) {
    record.set_execution_state(system_required);
    note();
}

power_request_handle timed_keep_awake_platform::create_system_request(const std::string& reason) {
    const power_request_handle request = record.create_system_request(reason);
    note();
    return request;
}

void timed_keep_awake_platform::end_system_request(power_request_handle request) {
    record.end_system_request(request);
    note();
}

void timed_keep_awake_platform::note() { power_.timeline.add("keep-awake " + record.calls.entries().back()); }

timed_power_platform& main_window_session::power() {
    static timed_power_platform platform;
    return platform;
}

recording_keep_awake_platform& main_window_session::awake() { return timed_awake().record; }

test_local_clock& main_window_session::local_clock() {
    static test_local_clock clock;
    return clock;
}

timed_keep_awake_platform& main_window_session::timed_awake() {
    static timed_keep_awake_platform platform(power());
    return platform;
}

void main_window_session::SetUpTestSuite() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Installed before any window exists, for the whole process.
        static const scoped_install power_in_use(&power(), install_power_platform);
        static const scoped_install awake_in_use(&timed_awake(), install_keep_awake_platform);
        static const scoped_install clock_in_use(&local_clock(), install_local_clock_platform);
        initialise_shell();
    });
}

void main_window_session::SetUp() {
    gui_thread_ = GetCurrentThreadId();
    power().forget();
    awake().forget();
    local_clock().set(session_start_time);
    load_started_ = GetTickCount64();
    load_startup_window(ids::窗口);
    ASSERT_NE(find_loaded_window(ids::窗口), nullptr) << "the main window did not load";
}

void main_window_session::TearDown() {
    if (window_object* window = find_loaded_window(ids::窗口)) DestroyWindow(window->hwnd());
    pump_for(50);
}

HWND main_window_session::main_window() const {
    window_object* window = find_loaded_window(ids::窗口);
    return window ? window->hwnd() : nullptr;
}

HWND main_window_session::control_window(std::uint32_t control_id) const {
    window_object* window = find_loaded_window(ids::窗口);
    control* c = window ? window->find_control(control_id) : nullptr;
    if (!c || !c->hwnd()) ADD_FAILURE() << "no window for control " << std::hex << control_id;
    return c ? c->hwnd() : nullptr;
}

void main_window_session::click(std::uint32_t control_id) { SendMessageA(control_window(control_id), BM_CLICK, 0, 0); }

bool main_window_session::is_ticked(std::uint32_t box) const {
    return SendMessageA(control_window(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void main_window_session::select(std::uint32_t list, int index) {
    SendMessageA(control_window(list), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int main_window_session::add_item(std::uint32_t list, const char* text) {
    return static_cast<int>(SendMessageA(control_window(list), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

std::int32_t main_window_session::countdown_period() const {
    return read_property(ids::窗口, ids::时钟1, property::period).number;
}

std::int32_t main_window_session::arm_minutes(const char* minutes) {
    select(ids::列表框1, -1);
    select(ids::列表框2, add_item(ids::列表框2, minutes));
    armed_at_ = GetTickCount64();
    press_确定();
    return countdown_period();
}

std::vector<message_box_view> main_window_session::press_确定(
    const std::function<void(const message_box_view&)>& while_open) {
    std::vector<message_box_view> boxes;
    std::atomic<bool> pressed{false};
    side_thread watcher([&] {
        while (!pressed) {
            const auto box = wait_for_message_box(gui_thread_, 50);
            if (!box) continue;
            if (while_open) while_open(*box);
            boxes.push_back(*box);
            press_button(box->window, IDOK);
            wait_until_closed(box->window);
        }
    });
    click(ids::按钮1);
    pressed = true;
    watcher.join();
    return boxes;
}
