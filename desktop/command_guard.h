#pragma once
// Keeps a window from acting on what only its own thread may ask of it (desktop/command_origin.h)
// when it comes another way. A message sent from another thread is refused by the window
// procedure; one posted to the window is dropped before it is dispatched: by the program's main
// loop, and in the system's modal loops (message boxes, menus, moving and sizing a window, scroll
// bars) by a message filter on the thread while any window is guarded.
#include <windows.h>

class command_guard {
public:
    command_guard() = default;
    ~command_guard() { release(); }
    command_guard(const command_guard&) = delete;
    command_guard& operator=(const command_guard&) = delete;

    // Once, until release().
    void attach(HWND window);
    void release();
    // For the window procedure: true when the message it is handling is not to be acted on.
    bool refuses(UINT message, WPARAM wparam) const;
    // For a message loop: true when `message`, taken from the queue, is not to be dispatched.
    static bool refuses_posted(const MSG& message);

private:
    HWND window_ = nullptr;
    command_guard* next_ = nullptr;  // the next guard of the thread's windows
};
