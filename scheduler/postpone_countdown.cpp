#include "scheduler/postpone_countdown.h"

#include "scheduler/countdown_reading.h"
#include "scheduler/postponement.h"
#include "ui/main_window_ids.h"

void postpone_countdown() {
    if (!window_is_loaded(ids::窗口)) return;
    if (const auto postponement = postponement_after_postpone(read_countdown_moment()))
        write_property(ids::窗口, ids::时钟1, property::postponement, -1, static_cast<std::int32_t>(*postponement));
}
