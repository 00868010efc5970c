#include "services/local_clock.h"

#include "services/platform_seam.h"

namespace {

platform_seam<local_clock_platform, system_local_clock> seam;

}  // namespace

local_clock_platform* install_local_clock_platform(local_clock_platform* platform) { return seam.install(platform); }

local_clock_reading read_local_clock() { return seam.active().local_time(); }
