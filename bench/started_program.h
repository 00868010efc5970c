// A measured program: one start of it, its window and the places in that window the benchmark
// needs, and the mouse pointer that the benchmark moves over it.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

// One start of a program; closed (WM_CLOSE, or ended after a while) when the object goes.
class started_program {
public:
    started_program() = default;
    started_program(const started_program&) = delete;
    started_program& operator=(const started_program&) = delete;
    ~started_program();

    // `arguments` follow the quoted path on the command line; empty for none.
    bool start(const std::string& path, const std::string& arguments, std::string& failure);
    HANDLE process() const { return process_.hProcess; }
    bool running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }
    // The program's visible captioned window once it has one, else null.
    HWND window();

private:
    PROCESS_INFORMATION process_{};
    HWND window_ = nullptr;
};

bool is_message_box(HWND window);
// Where the edit boxes draw their text and caret, in screen coordinates.
std::vector<RECT> edit_text_areas(HWND window);
// The middle of the window's push button, or of the window when it has none.
POINT hover_point(HWND window);

POINT pointer_away();  // on the desktop, outside every measured window
void move_pointer(POINT to);
