// Timer: a hidden window of a private class that owns one Win32 timer (identifier 1000) and
// raises the periodic event on every WM_TIMER it receives. `period` is in milliseconds, 0 stopped;
// `elapsed` is the time since the period last started, from the start or from the last firing.
#include <algorithm>
#include <limits>

#include "ui/controls/control_base.h"

namespace {

constexpr UINT_PTR timer_id = 1000;

class timer final : public control_base {
public:
    using control_base::control_base;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        const char* window_class = private_window_class("QuorvelTimer", CS_DBLCLKS);
        if (!create_window(window_class, "", 0, parent, child_id, extra_style)) return false;
        period_ = record().period > 0 ? record().period : 0;
        if (period_ > 0) start();
        return true;
    }

    bool raises_events() const override { return true; }

    std::int32_t read_number(property prop) override {
        if (prop == property::period) return period_;
        if (prop == property::elapsed) return elapsed();
        return 0;
    }

    // The same period again leaves a running timer counting from its last start; another one
    // restarts the count from now, and 0 (or less) stops it.
    void write_number(property prop, std::int32_t value) override {
        if (prop != property::period) return;
        if (value < 0) value = 0;
        if (value == period_) return;
        period_ = value;
        if (running_) KillTimer(hwnd(), timer_id);
        running_ = false;
        if (period_ > 0) start();
    }

private:
    void start() {
        running_ = SetTimer(hwnd(), timer_id, static_cast<UINT>(period_), nullptr) != 0;
        period_started_ = GetTickCount();
    }

    // The unsigned difference stays right across the wrap of the tick count after 49.7 days.
    std::int32_t elapsed() const {
        if (!running_) return 0;
        const DWORD since = GetTickCount() - period_started_;
        return static_cast<std::int32_t>(std::min<DWORD>(since, std::numeric_limits<std::int32_t>::max()));
    }

    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        switch (message) {
            case WM_TIMER:
                // The next period counts from this firing.
                if (wparam == timer_id) period_started_ = GetTickCount();
                raise(event_number::periodic);
                return 0;
            case WM_DESTROY:
                if (running_) KillTimer(hwnd(), timer_id);
                running_ = false;
                break;
            case WM_WINDOWPOSCHANGING:  // the timer's window is never shown
                reinterpret_cast<WINDOWPOS*>(lparam)->flags &= ~SWP_SHOWWINDOW;
                break;
        }
        return default_message(message, wparam, lparam);
    }

    std::int32_t period_ = 0;
    bool running_ = false;
    DWORD period_started_ = 0;  // GetTickCount at the start or the last firing
};

}  // namespace

std::unique_ptr<control> create_timer(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                      int child_id, DWORD extra_style) {
    return make_control<timer>(record, window_id, parent, child_id, extra_style);
}
