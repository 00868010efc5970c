#pragma once
// The names of the taskbar button's action icon groups, as resources/app.rc embeds them.

namespace icon_name {
constexpr char shutdown_overlay[] = "OVERLAY_SHUTDOWN";
constexpr char sleep_overlay[] = "OVERLAY_SLEEP";
constexpr char postpone[] = "THUMB_POSTPONE";
}  // namespace icon_name
