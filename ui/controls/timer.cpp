// Timer: a hidden window of a private class that owns one Win32 timer (identifier 1000) and
// raises the periodic event on every WM_TIMER it receives. `period` is in milliseconds, 0 stopped.
// Each interval runs from the start or the last firing; a postponement lengthens the current one
// only, and the next runs the period again. `elapsed` is the time since the current interval
// started, `lateness` how much later than its interval the last firing came, and `slept` how much
// of the interval that firing ended the computer spent asleep. Time is read from the tick count
// and the unbiased interrupt time (services/clock_platform.h), which tests may replace.
#include <algorithm>
#include <limits>
#include <optional>

#include "services/clock_platform.h"
#include "ui/controls/control_base.h"
#include "ui/controls/kind_factories.h"
#include "ui/controls/private_class.h"

namespace {

constexpr UINT_PTR timer_id = 1000;
constexpr DWORD longest_interval = std::numeric_limits<std::int32_t>::max();
// A firing more than this late (a stall or a sleep, far beyond the timer's own jitter and the wait
// for a busy message loop) sets the Win32 timer again from itself: left alone, the Win32 timer
// keeps its old rhythm and fires again early, before the interval counted from this firing.
constexpr DWORD late_firing_ms = 1000;

std::int32_t as_number(DWORD ms) { return static_cast<std::int32_t>(std::min(ms, longest_interval)); }

class timer final : public control_base, public event_source<timer, timer_event> {
public:
    using control_base::control_base;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        const wchar_t* window_class = private_window_class(L"QuorvelTimer", CS_DBLCLKS);
        if (!create_window(window_class, "", 0, parent, child_id, extra_style)) return false;
        period_ = record().period > 0 ? record().period : 0;
        if (period_ > 0) start();
        return true;
    }

    bool raises_events() const override { return true; }

    std::int32_t read_number(property prop) override {
        switch (prop) {
            case property::period:
                return period_;
            case property::elapsed:
                return running_ ? as_number(active_clock_platform().tick_count_ms() - started_.tick) : 0;
            case property::postponement:
                return as_number(postponement_);
            case property::lateness:
                return as_number(lateness_);
            case property::slept:
                return slept_;
            default:
                return 0;
        }
    }

    // The same period again leaves a running timer counting from its last start; another one
    // restarts the count from now, and 0 (or less) stops it. A postponement counts only while
    // the timer runs.
    void write_number(property prop, std::int32_t value) override {
        if (prop == property::postponement) {
            if (running_) postpone(value > 0 ? static_cast<DWORD>(value) : 0);
            return;
        }
        if (prop != property::period) return;
        if (value < 0) value = 0;
        if (value == period_) return;
        period_ = value;
        stop();
        if (period_ > 0) start();
    }

private:
    DWORD interval() const { return std::min(static_cast<DWORD>(period_) + postponement_, longest_interval); }

    void set_win32_timer(DWORD elapse) {
        running_ = SetTimer(hwnd(), timer_id, std::max<UINT>(elapse, USER_TIMER_MINIMUM), nullptr) != 0;
        win32_elapse_ = elapse;
    }

    void start() {
        set_win32_timer(static_cast<DWORD>(period_));
        started_ = read_clocks();
        postponement_ = 0;
        lateness_ = 0;
        slept_ = 0;
    }

    void stop() {
        if (running_) KillTimer(hwnd(), timer_id);
        running_ = false;
        postponement_ = 0;
    }

    // The Win32 timer is set for what is left of the lengthened interval; the firing that ends it
    // sets the period again.
    void postpone(DWORD ms) {
        postponement_ = std::min(ms, longest_interval - static_cast<DWORD>(period_));
        const DWORD elapsed = active_clock_platform().tick_count_ms() - started_.tick;
        set_win32_timer(interval() > elapsed ? interval() - elapsed : 0);
    }

    // The unsigned differences stay right across the wrap of the tick count after 49.7 days.
    void on_firing() {
        const clock_reading now = read_clocks();
        const DWORD took = now.tick - started_.tick;
        lateness_ = took > interval() ? took - interval() : 0;
        const std::optional<std::uint32_t> slept = time_asleep(started_, now);
        slept_ = slept ? as_number(*slept) : -1;
        started_ = now;
        postponement_ = 0;
        if (win32_elapse_ != static_cast<DWORD>(period_) || lateness_ > late_firing_ms)
            set_win32_timer(static_cast<DWORD>(period_));
    }

    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_TIMER:
                // The next interval counts from this firing.
                if (wparam == timer_id) on_firing();
                raise(timer_event::periodic);
                return 0;
            case WM_DESTROY:
                stop();
                break;
            case WM_WINDOWPOSCHANGING:  // the timer's window is never shown
                reinterpret_cast<WINDOWPOS*>(lparam)->flags &= ~SWP_SHOWWINDOW;
                break;
        }
        return default_message(message, wparam, lparam);
    }

    std::int32_t period_ = 0;
    bool running_ = false;
    clock_reading started_;   // at the start or the last firing
    DWORD postponement_ = 0;  // added to the current interval
    DWORD lateness_ = 0;      // of the last firing
    std::int32_t slept_ = 0;  // in the interval the last firing ended, -1 where it cannot be told
    DWORD win32_elapse_ = 0;  // what the Win32 timer is set to: the period, or what is left of a postponed interval
};

}  // namespace

std::unique_ptr<control> create_timer(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                      int child_id, DWORD extra_style) {
    return make_control<timer>(record, window_id, parent, child_id, extra_style);
}
