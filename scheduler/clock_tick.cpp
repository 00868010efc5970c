// The clock's tick: 编辑框1 keeps showing the present local time, and the countdown outside the
// window moves on with it, without a timer of its own.
#include "scheduler/countdown_restart.h"
#include "scheduler/handlers.h"
#include "scheduler/outside_update.h"
#include "services/local_clock.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

void on_当前时间变化时钟_periodic() {
    restart_countdown_if_tick_slept();
    const local_clock_reading now = read_local_clock();
    // The text is made in place, as date_time_to_text makes it: nothing to allocate once a second.
    const date_time_text text(date_time_from_fields(now.time));
    write_property(ids::窗口, ids::编辑框1, property::text, -1, text.c_str());
    update_outside_view(now);
}
