#include "tests/support/real_pointer.h"

#include <string>

#include "tests/support/wine_or_windows.h"

namespace {

// Under Wine the X server moves the pointer: Wine's own moves (SetCursorPos, or a move sent with
// SendInput) grab the pointer for an instant, and the virtual desktop's process reports the grab
// with the position from before the move a moment later, so that a click sent then lands where the
// pointer was. Wine runs the Unix program directly and returns handles that are not handles.
bool run_xdotool(POINT screen, bool click, DWORD* error) {
    std::string command = "xdotool mousemove " + std::to_string(screen.x) + " " + std::to_string(screen.y);
    if (click) command += " click 1";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessA("Z:\\usr\\bin\\xdotool", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started))
        return true;
    if (error) *error = GetLastError();
    return false;
}

// On Windows the cursor goes exactly to the pixel, and the button is pressed and released where it is.
bool send_input(POINT screen, bool click, DWORD* error) {
    if (!SetCursorPos(screen.x, screen.y)) {
        if (error) *error = GetLastError();
        return false;
    }
    if (!click) return true;
    INPUT button[2]{};
    button[0].type = button[1].type = INPUT_MOUSE;
    button[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    button[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    if (SendInput(2, button, sizeof(INPUT)) == 2) return true;
    if (error) *error = GetLastError();
    return false;
}

bool real_pointer(POINT screen, bool click, DWORD* error) {
    return running_under_wine() ? run_xdotool(screen, click, error) : send_input(screen, click, error);
}

}  // namespace

bool move_real_pointer(POINT screen, DWORD* error) { return real_pointer(screen, false, error); }

bool click_real_pointer(POINT screen, DWORD* error) { return real_pointer(screen, true, error); }
