#pragma once
// The font of a control: made from its stored LOGFONTA record, or the stock DEFAULT_GUI_FONT.
#include <windows.h>

#include <optional>

#include "services/win32_handles.h"
#include "ui/window_template.h"

// The record as a LOGFONTW, its GBK face name in UTF-16, with the five fields that are never
// taken from the record (character set, output and clip precision, quality, pitch and family) set
// to the system defaults.
LOGFONTW logfont_from_record(const tpl::font_record& record);

class stored_font {
public:
    // No record, a face name longer than LOGFONTA holds, or a font that GDI refuses: the
    // control uses DEFAULT_GUI_FONT.
    explicit stored_font(const std::optional<tpl::font_record>& record);

    HFONT handle() const;

private:
    owned_font own_;
};
