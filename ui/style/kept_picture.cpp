#include "ui/style/kept_picture.h"

picture_inputs read_picture_inputs(const skinned_control& control) {
    picture_inputs inputs{};
    inputs.style_number = skin_style_number();
    inputs.state = control.state;
    inputs.style = GetWindowLongA(control.window, GWL_STYLE);
    inputs.extended_style = GetWindowLongA(control.window, GWL_EXSTYLE);
    RECT frame{}, client{};
    GetWindowRect(control.window, &frame);
    GetClientRect(control.window, &client);
    inputs.window_width = frame.right - frame.left;
    inputs.window_height = frame.bottom - frame.top;
    inputs.client_width = client.right;
    inputs.client_height = client.bottom;
    inputs.background_brush = control.background_brush;
    LOGBRUSH brush{};
    GetObjectW(control.background_brush, sizeof brush, &brush);
    inputs.brush_style = brush.lbStyle;
    inputs.brush_colour = brush.lbColor;
    inputs.brush_hatch = brush.lbHatch;
    inputs.text_colour = control.text_colour;
    inputs.face_colour = GetSysColor(COLOR_BTNFACE);
    inputs.grey_text_colour = GetSysColor(COLOR_GRAYTEXT);
    inputs.window_colour = GetSysColor(COLOR_WINDOW);
    inputs.font = control.font;
    if (control.font) GetObjectW(control.font, sizeof inputs.font_drawn.logical, &inputs.font_drawn.logical);
    InternalGetWindowText(control.window, inputs.caption, sizeof inputs.caption / sizeof *inputs.caption);
    return inputs;
}

bool show_kept_picture(const skinned_control& control, const picture_inputs& now) {
    return control.font_known && now == control.painted_with &&
           control.surface.show(control.window, control.paint_context);
}
