#include "services/keep_awake.h"

void keep_awake::hold(keep_awake_platform& platform, const std::string& reason) {
    if (!held_) platform.set_execution_state(true);
    held_ = true;
    // A request the system did not make is not asked for again until the reason changes.
    if (reason == reason_) return;
    const power_request_handle replaced = request_;
    request_ = platform.create_system_request(reason);
    reason_ = reason;
    if (replaced) platform.end_system_request(replaced);
}

void keep_awake::release(keep_awake_platform& platform) {
    if (held_) platform.set_execution_state(false);
    held_ = false;
    if (request_) platform.end_system_request(request_);
    request_ = nullptr;
    reason_.clear();
}
