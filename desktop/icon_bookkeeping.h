#pragma once
// What the program knows of a window's icon in the notification area, and the calls that bring it
// to what is wanted; the icon makes each call and reports the shell's answer. Platform-independent.
//
// A refused add does not mean that the icon is missing: the shell may have kept it over an
// announcement "TaskbarCreated" (which any program can broadcast), or taken the add after its answer
// timed out. So a refused add is followed by a delete and one more add, and an icon that may be
// there is deleted when it is no longer wanted. After two refused adds nothing more is added until
// the shell announces itself again or the icon is wanted afresh: the shell is not asked once a
// second for ever.
#include <optional>
#include <string>

enum class icon_call { add, remove, set_tip };

class icon_bookkeeping {
public:
    // Two refused adds in a row, and the icon waits.
    static constexpr int refused_adds_before_waiting = 2;

    // A new update: a tip that the shell refused in the last one is sent again.
    void begin_update();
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
    bool tip_refused_ = false;
};
