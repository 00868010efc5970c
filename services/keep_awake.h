#pragma once
// Keeps the system awake, never the display, while the program has an action armed, so that the
// system's idle sleep does not come first; with a named request where the system has them, so
// that the user can see why (powercfg /requests). A refused call is not reported.
#include <string>

#include "services/keep_awake_platform.h"

class keep_awake {
public:
    // Holds the system awake for `reason` (GBK). The execution state is set once; a new reason
    // replaces the named request, the new one made before the old one ends.
    void hold(keep_awake_platform& platform, const std::string& reason);
    // Lets the system sleep again; nothing happens when nothing is held.
    void release(keep_awake_platform& platform);
    bool held() const { return held_; }

private:
    bool held_ = false;
    std::string reason_;  // of the named request, also when the system made none
    power_request_handle request_ = nullptr;
};
