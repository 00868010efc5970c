// Label: a private window class that paints its caption itself on its background colour.
#include "ui/controls/self_painting.h"

#include <string>

#include "services/win32_handles.h"
#include "ui/controls/kind_factories.h"

namespace {

UINT draw_text_flags(const tpl::control_record& r) {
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
        if (!create_painted_window(L"QuorvelLabel", record().text.c_str(), parent, child_id, extra_style)) return false;
        apply_border_kind();
        return true;
    }

private:
    void paint(HDC dc, const RECT& area) override {
        FillRect(dc, &area, solid_brush(resolve_colour(record().back_colour)).get());
        draw_caption(dc);
    }

    void draw_caption(HDC dc) {
        const std::wstring caption = window_caption();
        if (caption.empty()) return;
        const selected_object chosen_font(dc, font());
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, record().text_colour);
        RECT client;
        GetClientRect(hwnd(), &client);
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &client, draw_text_flags(record()));
    }

    // The window text, read without sending the label a message of its own: every sent message
    // passes the thread's window hooks.
    std::wstring window_caption() const {
        std::wstring caption(256, L'\0');
        int length;
        // A text that fills the buffer may have been cut: read it again with room to spare.
        while ((length = InternalGetWindowText(hwnd(), caption.data(), static_cast<int>(caption.size()))) >=
               static_cast<int>(caption.size()) - 1)
            caption.resize(caption.size() * 2);
        caption.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
        return caption;
    }
};

}  // namespace

std::unique_ptr<control> create_label(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                      int child_id, DWORD extra_style) {
    return make_control<label>(record, window_id, parent, child_id, extra_style);
}
