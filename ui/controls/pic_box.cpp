// PicBox: a private window class that paints its background and its decoded picture, placed by
// the display mode. A picture that cannot be decoded leaves the background alone.
#include "services/win32_handles.h"
#include "ui/controls/jpeg_picture.h"
#include "ui/controls/kind_factories.h"
#include "ui/controls/picture_fit.h"
#include "ui/controls/self_painting.h"

namespace {

class pic_box final : public self_painting_control {
public:
    using self_painting_control::self_painting_control;

    bool create(HWND parent, int child_id, DWORD extra_style) {
        make_background_brush();
        if (!create_painted_window(L"QuorvelPicBox", "", parent, child_id, extra_style)) return false;
        if (!record().picture.empty()) picture_ = jpeg_picture::from_resource(record().picture.c_str());
        display_depth_ = GetDeviceCaps(window_dc::client_area(nullptr).get(), BITSPIXEL);
        apply_border_kind();
        return true;
    }

private:
    // WM_DISPLAYCHANGE brings the display's new colour depth.
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override {
        if (message == WM_DISPLAYCHANGE) display_depth_ = static_cast<int>(wparam);
        return self_painting_control::handle_message(message, wparam, lparam);
    }

    // The whole client area, whatever part needs painting: the picture is placed within it.
    void paint(HDC dc, const RECT&) override {
        RECT client;
        GetClientRect(hwnd(), &client);
        FillRect(dc, &client, background_brush());
        if (!picture_.empty()) draw_picture(dc, client);
    }

    void draw_picture(HDC dc, const RECT& client) {
        const picture_placement place =
            place_picture(record().display_mode, client.right, client.bottom, picture_.width(), picture_.height());
        const owned_memory_dc source(CreateCompatibleDC(dc));
        const selected_object picture(source.get(), picture_.bitmap());
        if (display_depth_ > 16) {
            SetStretchBltMode(dc, HALFTONE);
            SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE needs the brush origin reset
        } else {
            SetStretchBltMode(dc, COLORONCOLOR);
        }
        StretchBlt(dc, place.x, place.y, place.width, place.height, source.get(), 0, 0, picture_.width(),
                   picture_.height(), SRCCOPY);
    }

    jpeg_picture picture_;
    // The display's colour depth in bits per pixel, which chooses the stretch mode: read once, when
    // the box is made (asking for it at every paint is a query of the display each time), and then
    // taken from WM_DISPLAYCHANGE.
    int display_depth_ = 0;
};

}  // namespace

std::unique_ptr<control> create_pic_box(const tpl::control_record& record, std::uint32_t window_id, HWND parent,
                                        int child_id, DWORD extra_style) {
    return make_control<pic_box>(record, window_id, parent, child_id, extra_style);
}
