#pragma once
// What a window shows outside itself, in one vocabulary from the decision to the shell: the
// scheduler decides it from the countdown, desktop_presence shows it. Platform-independent.
#include <cstdint>
#include <string>
#include <string_view>

// What the next firing does.
enum class armed_action { none, shut_down, sleep };

// The word the texts and the overlay's description use for an action that is taken.
constexpr const char* action_word(armed_action action) { return action == armed_action::sleep ? "睡眠" : "关机"; }

// Where the countdown stands; the taskbar button's bar shows it in a colour.
enum class countdown_state {
    none,         // nothing armed: no bar
    counting,     // the next firing shuts down or puts to sleep: green
    idle,         // neither box is ticked, the next firing does nothing: yellow
    last_minute,  // the last minute before a firing that acts: red, and the button flashes
};

struct taskbar_view {
    countdown_state state = countdown_state::none;
    std::uint32_t completed = 0;               // milliseconds of the current interval that have run
    std::uint32_t total = 0;                   // the current interval in milliseconds
    std::string tooltip;                       // GBK; empty: the window's caption
    armed_action action = armed_action::none;  // the overlay icon
    bool can_postpone = false;                 // the thumbnail toolbar's "推迟10分钟" is enabled
    bool operator==(const taskbar_view&) const = default;
};

// An empty text: no last-minute window.
struct last_minute_view {
    std::string_view title;  // GBK: the program's name, a constant of the program
    std::string text;        // GBK: "58秒后关机（23时30分）"
    bool can_postpone = false;
    bool operator==(const last_minute_view&) const = default;
};

struct desktop_view {
    taskbar_view taskbar;
    std::string notification_tip;  // GBK; empty: no notification icon
    std::string awake_reason;      // GBK; empty: the system may sleep
    last_minute_view last_minute;
};
