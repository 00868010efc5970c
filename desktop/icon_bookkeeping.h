#pragma once
// What the program knows of a window's icon in the notification area, and the calls that bring it
// to what is wanted; the icon makes each call and reports the shell's answer. Platform-independent.
//
// A refused add does not mean that the icon is missing: the shell may have kept it over an
// announcement "TaskbarCreated" (which any program can broadcast), or taken the add after its answer
// timed out. So a refused add is followed by a delete and one more add, and an icon that may be
// there is deleted when it is no longer wanted. After two refused adds the icon waits: a shell that
// is busy, or not there yet at logon, may take it later without announcing itself, so it is tried
// again a minute later (and whenever the icon asks for it, before a warning), at once when the shell
// announces itself or the icon is wanted afresh; never at every update.
#include <cstdint>
#include <optional>
#include <string>

enum class icon_call { add, remove, set_tip };

class icon_bookkeeping {
public:
    // Two refused adds in a row, and the icon waits this long before it tries again.
    static constexpr int refused_adds_before_waiting = 2;
    static constexpr std::uint32_t wait_after_refusals_ms = 60000;

    // A new update at `now_ms` (a tick count, which may wrap): a tip that the shell refused in the
    // last one is sent again, and an icon that has waited long enough is tried again.
    void begin_update(std::uint32_t now_ms);
    // The icon that waits after refused adds is tried again in this update.
    void try_again_now();
    // The next call that brings the icon to `wanted_tip` (GBK; empty: no icon); none when the icon
    // shows it, or when nothing more is to be tried in this update.
    std::optional<icon_call> next_call(const std::string& wanted_tip) const;
    // The shell's answer to that call, made for `wanted_tip`.
    void answered(icon_call call, const std::string& wanted_tip, bool taken);
    // "TaskbarCreated": the shell may or may not hold the icon.
    void shell_announced();

    // The shell took the icon: it shows the tip and can show a balloon.
    bool shown() const { return presence_ == presence::shown; }
    // The icon may be in the notification area: the window's end deletes it.
    bool may_be_shown() const { return presence_ != presence::absent; }

private:
    enum class presence { absent, shown, unknown };
    presence presence_ = presence::absent;
    std::string tip_;  // of the shown icon
    int refused_adds_ = 0;
    std::uint32_t update_ms_ = 0;         // of the current update
    std::uint32_t waiting_since_ms_ = 0;  // the update whose add was the last refused
    bool tip_refused_ = false;
};
