#include "desktop/icon_bookkeeping.h"

void icon_bookkeeping::begin_update(std::uint32_t now_ms) {
    update_ms_ = now_ms;
    tip_refused_ = false;
    if (refused_adds_ >= refused_adds_before_waiting && now_ms - waiting_since_ms_ >= wait_after_refusals_ms)
        refused_adds_ = 0;
}

void icon_bookkeeping::try_again_now() {
    if (refused_adds_ >= refused_adds_before_waiting) refused_adds_ = 0;
}

std::optional<icon_call> icon_bookkeeping::next_call(const std::string& wanted_tip) const {
    if (wanted_tip.empty()) {
        if (presence_ == presence::absent) return std::nullopt;
        return icon_call::remove;
    }
    if (presence_ == presence::shown) {
        if (tip_ == wanted_tip || tip_refused_) return std::nullopt;
        return icon_call::set_tip;
    }
    if (refused_adds_ >= refused_adds_before_waiting) return std::nullopt;
    // The refused add may have left the icon: deleted first, the next add starts afresh.
    if (presence_ == presence::unknown && refused_adds_ > 0) return icon_call::remove;
    return icon_call::add;
}

void icon_bookkeeping::answered(icon_call call, const std::string& wanted_tip, bool taken) {
    switch (call) {
        case icon_call::add:
            if (taken) {
                presence_ = presence::shown;
                tip_ = wanted_tip;
                refused_adds_ = 0;
            } else {
                presence_ = presence::unknown;
                if (++refused_adds_ == refused_adds_before_waiting) waiting_since_ms_ = update_ms_;
            }
            break;
        case icon_call::remove:
            // Refused, there was nothing to delete.
            presence_ = presence::absent;
            if (wanted_tip.empty()) refused_adds_ = 0;
            break;
        case icon_call::set_tip:
            if (taken) tip_ = wanted_tip;
            else tip_refused_ = true;
            break;
    }
}

void icon_bookkeeping::shell_announced() {
    if (presence_ == presence::shown) presence_ = presence::unknown;
    refused_adds_ = 0;
}
