// The countdown's handlers: the two check boxes exclude each other, 确定 arms 时钟1 with the chosen
// delay, and each firing of 时钟1 asks for the action ticked at that moment, unless the computer
// slept through it. Nothing is kept here: the delay lives in the period of 时钟1 and the action in
// the ticks of the two boxes.
#include <cmath>
#include <cstdint>
#include <optional>

#include "scheduler/countdown_reading.h"
#include "scheduler/countdown_restart.h"
#include "scheduler/handlers.h"
#include "scheduler/outside_update.h"
#include "scheduler/wake_detection.h"
#include "services/heap.h"
#include "services/message_box.h"
#include "services/power_requests.h"
#include "services/text_to_number.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

namespace {

// A count is taken as chosen only above this, so that a text reading as a tiny number counts as 0.
constexpr double zero_threshold = 1.0E-7;
constexpr double seconds_per_hour = 3600;
constexpr double seconds_per_minute = 60;
constexpr double milliseconds_per_second = 1000;

void set_unticked(std::uint32_t box) { write_property(ids::窗口, box, property::checked, -1, 0); }

// The number shown by the selected item of a list; no selection or an empty item gives 0.
double selected_count(std::uint32_t list) {
    const std::int32_t index = read_property(ids::窗口, list, property::current_selection).number;
    char* item = list_item_text(ids::窗口, list, index);
    const double count = text_to_number(item ? item : "");
    text_release(item);
    return count;
}

bool is_chosen(double count) { return std::fabs(count) > zero_threshold; }

// Set while 确定 shows one of its messages. The box keeps dispatching messages, and a flood of
// clicks posted by another program would otherwise nest boxes until the stack runs out.
bool message_up = false;

void show_message(const char* text) {
    message_up = true;
    message_box(text);
    message_up = false;
}

void request_ticked_actions() {
    if (countdown_timer_value(property::period) == 0) return;
    // Forced, so that running programs cannot veto the request; a refusal is simply retried at the
    // next firing.
    if (box_is_ticked(ids::选择框1)) perform_power_action(power_type::shut_down, 1);
    if (box_is_ticked(ids::选择框2)) {
        // A held keep-awake request would keep a computer with Modern Standby out of its standby.
        let_system_sleep();
        perform_power_action(power_type::sleep, 1);
    }
}

}  // namespace

void on_选择框1_clicked() { set_unticked(ids::选择框2); }

void on_选择框2_clicked() { set_unticked(ids::选择框1); }

void on_按钮1_clicked() {
    if (message_up) return;
    if (is_chosen(selected_count(ids::列表框1)) || is_chosen(selected_count(ids::列表框2))) {
        const double hours = selected_count(ids::列表框1);
        const double minutes = selected_count(ids::列表框2);
        const double a = hours * seconds_per_hour;
        const double b = minutes * seconds_per_minute;
        const double c = a + b;
        const double d = c * milliseconds_per_second;
        // The conversion truncates toward zero; an equal period leaves a running countdown alone.
        write_property(ids::窗口, ids::时钟1, property::period, -1, static_cast<std::int32_t>(d));
    } else {
        show_message("您要选择关机或睡眠的时间哦！");
        // Closing the window while the message was up ends the program; nothing is left to check.
        if (!window_is_loaded(ids::窗口)) return;
    }
    if (!box_is_ticked(ids::选择框1) && !box_is_ticked(ids::选择框2)) show_message("您要选择是关机还是睡眠！");
}

void on_时钟1_periodic() {
    const firing_delay firing = last_firing_of(ids::时钟1);
    if (firing_is_wake(firing.lateness_ms, firing.slept_ms)) {
        restart_countdown_after_wake();
        return;
    }
    request_ticked_actions();
    if (const std::optional<sleep_outcome> sleep = take_sleep_outcome()) follow_sleep_request(*sleep);
}
