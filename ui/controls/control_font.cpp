#include "ui/controls/control_font.h"

#include <string>

#include "services/gbk_wide.h"

LOGFONTW logfont_from_record(const tpl::font_record& record) {
    LOGFONTW font{};
    font.lfHeight = record.height;
    font.lfWidth = record.width;
    font.lfEscapement = record.escapement;
    font.lfOrientation = record.orientation;
    font.lfWeight = record.weight;
    font.lfItalic = record.italic;
    font.lfUnderline = record.underline;
    font.lfStrikeOut = record.strike_out;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    // A GBK character is one or two bytes and one UTF-16 unit: a face that fits LOGFONTA fits here.
    const std::wstring face = wide_from_gbk(record.face);
    face.copy(font.lfFaceName, face.size() < LF_FACESIZE ? face.size() : LF_FACESIZE - 1);
    return font;
}

stored_font::stored_font(const std::optional<tpl::font_record>& record) {
    if (!record || record->face.size() >= LF_FACESIZE) return;
    const LOGFONTW font = logfont_from_record(*record);
    own_ = owned_font(CreateFontIndirectW(&font));
}

HFONT stored_font::handle() const { return own_ ? own_.get() : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
