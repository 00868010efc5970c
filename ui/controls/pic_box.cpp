// PicBox: a private window class that paints its background and its decoded picture, placed by
// the display mode. A picture that cannot be decoded leaves the background alone.
#include "ui/controls/control_base.h"
#include "ui/controls/jpeg_picture.h"
#include "ui/controls/picture_fit.h"
#include "ui/win32_handles.h"

namespace {

class pic_box final : public control_base {
public:
    using control_base::control_base;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        const char* window_class = private_window_class("QuorvelPicBox", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
        make_background_brush();
        if (!create_window(window_class, "", 0, parent, child_id, extra_style)) return false;
        if (!record().picture.empty()) picture_ = jpeg_picture::from_resource(record().picture.c_str());
        apply_border_kind();
        return true;
    }

private:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message != WM_PAINT) return default_message(message, wparam, lparam);
        const paint_scope paint(hwnd());
        RECT client;
        GetClientRect(hwnd(), &client);
        FillRect(paint.dc(), &client, background_brush());
        if (!picture_.empty()) draw_picture(paint.dc(), client);
        return 0;
    }

    void draw_picture(HDC dc, const RECT& client) {
        const picture_placement place =
            place_picture(record().display_mode, client.right, client.bottom, picture_.width(), picture_.height());
        const owned_memory_dc source(CreateCompatibleDC(dc));
        const selected_object picture(source.get(), picture_.bitmap());
        if (GetDeviceCaps(dc, BITSPIXEL) > 16) {
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE needs the brush origin reset
        } else {
            SetStretchBltMode(dc, COLORONCOLOR);
        }
        StretchBlt(dc, place.x, place.y, place.width, place.height, source.get(), 0, 0, picture_.width(),
                   picture_.height(), SRCCOPY);
    }

    jpeg_picture picture_;
};

}  // namespace

std::unique_ptr<control> create_pic_box(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                        int child_id, DWORD extra_style) {
    return make_control<pic_box>(record, window_id, parent, child_id, extra_style);
}
