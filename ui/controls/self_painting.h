#pragma once
// The windows of the program that draw themselves: the label, the picture box and the loaded
// window's background. One paint routine answers WM_PAINT, on the screen, and WM_PRINTCLIENT,
// into the context that PrintWindow or the shell's thumbnails pass, so that both show the same.
#include <windows.h>

#include "services/win32_handles.h"
#include "ui/controls/control_base.h"

// Runs `paint(dc, area)` for WM_PAINT, into BeginPaint's context over the part to be painted, and
// for WM_PRINTCLIENT, into the message's context over the whole client area; that context gets
// its state back afterwards, since its owner goes on drawing with it. False for other messages.
template <typename Paint>
bool answer_paint_message(HWND window, UINT message, WPARAM wparam, Paint&& paint) {
    if (message == WM_PAINT) {
        const paint_scope scope(window);
        paint(scope.dc(), scope.area());
        return true;
    }
    if (message != WM_PRINTCLIENT) return false;
    const HDC dc = reinterpret_cast<HDC>(wparam);
    RECT client;
    GetClientRect(window, &client);
    const int saved = SaveDC(dc);
    paint(dc, client);
    RestoreDC(dc, saved);
    return true;
}

// A control kind whose private window class draws all of its client area.
class self_painting_control : public control_base {
public:
    using control_base::control_base;

protected:
    // Registers the kind's class (once) and makes its window; see control_base::create_window.
    bool create_painted_window(const wchar_t* class_name, const char* text, HWND parent, int child_id,
                               DWORD extra_style);
    // Draws the control into `dc`; `area` is the part of the client area that needs it.
    virtual void paint(HDC dc, const RECT& area) = 0;
    // Answers the paint messages with paint(); a kind that takes other messages too overrides it
    // and hands on to it.
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
};
