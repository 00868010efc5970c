// Keeps 编辑框1 showing the present local time; called once a second by 当前时间变化时钟.
#include "scheduler/clock_display.h"

#include "scheduler/handlers.h"
#include "services/local_clock.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

void show_present_time(const date_time_fields& now) {
    // The text is made in place, as date_time_to_text makes it: nothing to allocate once a second.
    const date_time_text text(date_time_from_fields(now));
    write_property(ids::窗口, ids::编辑框1, property::text, -1, text.c_str());
}

void on_当前时间变化时钟_periodic() { show_present_time(read_local_clock()); }
