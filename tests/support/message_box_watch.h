#pragma once
// For tests that open a message box on their own thread: a second thread finds the box, reads what
// it shows and dismisses it, so that the first thread's call can return. Test assertions stay on
// the test's own thread; the second thread only collects what it saw.
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct message_box_view {
    HWND window = nullptr;
    std::string caption;
    std::string text;          // the message (the static with identifier 0xFFFF)
    std::vector<int> buttons;  // identifiers of the push buttons still shown, ascending
    bool shows_icon = false;
    LONG style = 0, extended_style = 0;
};

// The shown message box of `thread`, if there is one.
std::optional<message_box_view> find_message_box(DWORD thread);
// Waits for a shown message box of `thread`; none after `timeout_ms` gives nothing.
std::optional<message_box_view> wait_for_message_box(DWORD thread, DWORD timeout_ms = 10000);
// Waits until `box` no longer exists; false when it still does after `timeout_ms`.
bool wait_until_closed(HWND box, DWORD timeout_ms = 10000);

// Dismissal as the user would: a button press, a key on the focused control of the box, the close
// box of its caption.
void press_button(HWND box, int id);
void press_key(HWND box, WORD virtual_key);
void press_close_box(HWND box);

// Runs `work` on a second thread; join() (or the destructor) waits for it to end.
class side_thread {
public:
    explicit side_thread(std::function<void()> work);
    ~side_thread();
    side_thread(const side_thread&) = delete;
    side_thread& operator=(const side_thread&) = delete;
    void join();

private:
    static DWORD WINAPI run(void* self);
    std::function<void()> work_;
    HANDLE handle_ = nullptr;
};
