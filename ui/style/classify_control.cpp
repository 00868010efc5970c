#include <iterator>

#include "ui/style/skin.h"

namespace {

// Window classes the skin knows, in the order their names are compared.
enum class known_class {
    button,
    edit,
    hotkey,
    ip_address,
    list_box,
    list_view,
    tree_view,
    combo_box,
    date_time_picker,
    up_down,
    scroll_bar,
    month_calendar,
    tab_control,
    progress_bar,
    trackbar,
    other
};

constexpr const char* known_class_names[] = {
    "Button",        "Edit",          "msctls_hotkey32", "SysIPAddress32",    "ListBox",
    "SysListView32", "SysTreeView32", "ComboBox",        "SysDateTimePick32", "msctls_updown32",
    "ScrollBar",     "SysMonthCal32", "SysTabControl32", "msctls_progress32", "msctls_trackbar32"};

constexpr int class_name_capacity = 260;

bool has_class(HWND window, const char* name) {
    char class_name[class_name_capacity] = {};
    return GetClassNameA(window, class_name, class_name_capacity) > 0 && lstrcmpiA(class_name, name) == 0;
}

known_class class_of(const char* class_name) {
    for (std::size_t i = 0; i < std::size(known_class_names); ++i)
        if (lstrcmpiA(class_name, known_class_names[i]) == 0) return static_cast<known_class>(i);
    return known_class::other;
}

std::int32_t classify_button(HWND window, LONG style) {
    if (style & BS_BITMAP) return skin_kind::none;
    switch (style & 0x1F) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            // A text-less button with nothing but WS_CHILD | WS_TABSTOP (hidden, plain) is left alone.
            if (GetWindowTextLengthW(window) < 1 && static_cast<DWORD>(style) == (WS_CHILD | WS_TABSTOP))
                return skin_kind::none;
            return skin_kind::push_button;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return (style & BS_PUSHLIKE) ? skin_kind::push_button : skin_kind::check_box;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return (style & BS_PUSHLIKE) ? skin_kind::push_button : skin_kind::radio_button;
        case BS_GROUPBOX:
            return skin_kind::group_box;
        default:  // owner-drawn and the other special types
            return skin_kind::none;
    }
}

}  // namespace

std::int32_t classify_control(HWND window) {
    char class_name[class_name_capacity] = {};
    GetClassNameA(window, class_name, class_name_capacity);
    if (lstrcmpiA(class_name, "ComboLBox") == 0) return skin_kind::combo_list;

    const LONG style = GetWindowLongA(window, GWL_STYLE);
    switch (class_of(class_name)) {
        case known_class::button:
            return classify_button(window, style);
        case known_class::edit:
            return has_class(GetParent(window), "SysIPAddress32") ? skin_kind::none : skin_kind::edit;
        case known_class::combo_box:
            return (style & 3) == CBS_SIMPLE ? skin_kind::none : skin_kind::combo_box;
        case known_class::up_down:
            return skin_kind::up_down;
        case known_class::scroll_bar:
            return skin_kind::scroll_bar;
        case known_class::month_calendar:
            return skin_kind::month_calendar;
        case known_class::tab_control:
            return skin_kind::tab_control;
        case known_class::progress_bar:
            return skin_kind::progress_bar;
        case known_class::trackbar:
            return skin_kind::trackbar;
        default:
            return skin_kind::none;
    }
}
