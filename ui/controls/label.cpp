// Label: a private window class that paints its caption itself on its background colour.
#include "ui/controls/self_painting.h"

#include <string>

#include "services/win32_handles.h"

namespace {

UINT text_format(const tpl::control_record& r) {
    UINT format = DT_NOCLIP;
    if (r.h_align == 1) format |= DT_CENTER;
    if (r.h_align == 2) format |= DT_RIGHT;  // DT_LEFT is 0
    if (r.word_wrap) return format | DT_WORDBREAK | DT_VCENTER;
    format |= DT_SINGLELINE;
    if (r.v_align == 1) format |= DT_VCENTER;
    if (r.v_align == 2) format |= DT_BOTTOM;  // DT_TOP is 0
    return format;
}

class label final : public self_painting_control {
public:
    using self_painting_control::self_painting_control;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        if (!create_painted_window("QuorvelLabel", record().text.c_str(), parent, child_id, extra_style)) return false;
        apply_border_kind();
        return true;
    }

private:
    void paint(HDC dc, const RECT& area) override {
        FillRect(dc, &area, solid_brush(resolve_colour(record().back_colour)).get());
        draw_caption(dc);
    }

    void draw_caption(HDC dc) {
        const std::string caption = window_caption();
        if (caption.empty()) return;
        const selected_object chosen_font(dc, font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, record().text_colour);
        RECT client;
        GetClientRect(hwnd(), &client);
        DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &client, text_format(record()));
    }

    // The window text in the ANSI code page, as WM_GETTEXT gives it, read without sending the
    // label a message of its own: every sent message passes the thread's window hooks.
    std::string window_caption() const {
        std::wstring wide(256, L'\0');
        int length;
        // A text that fills the buffer may have been cut: read it again with room to spare.
        while ((length = InternalGetWindowText(hwnd(), wide.data(), static_cast<int>(wide.size()))) >=
               static_cast<int>(wide.size()) - 1)
            wide.resize(wide.size() * 2);
        if (length <= 0) return {};
        std::string caption(static_cast<std::size_t>(length) * 2, '\0');
        caption.resize(static_cast<std::size_t>(WideCharToMultiByte(
            CP_ACP, 0, wide.data(), length, caption.data(), static_cast<int>(caption.size()), nullptr, nullptr)));
        return caption;
    }
};

}  // namespace

std::unique_ptr<control> create_label(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                      int child_id, DWORD extra_style) {
    return make_control<label>(record, window_id, parent, child_id, extra_style);
}
