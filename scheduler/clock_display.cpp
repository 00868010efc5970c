// Keeps 编辑框1 showing the present local time; called once a second by 当前时间变化时钟.
#include "scheduler/handlers.h"
#include "services/date_time.h"
#include "services/heap.h"
#include "ui/controls/properties.h"
#include "ui/main_window_ids.h"

void on_当前时间变化时钟_periodic() {
    char* now = date_time_to_text(current_date_time());
    write_property(ids::窗口, ids::编辑框1, property::text, -1, now);
    text_release(now);
}
