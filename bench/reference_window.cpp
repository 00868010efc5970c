// The same-controls reference for the benchmark: the main window's standard controls, fonts,
// colours, places, stacking and one-second clock, built the plain Win32 way and drawn by the
// system. No template, no skin, no OLE and no JPEG decoding (the picture box shows a bitmap of the
// picture's size made in memory). The program's costs are measured against this window.
// Started with --hooked, it also installs an empty WH_CALLWNDPROC hook on its thread once its
// controls exist, as the program installs its skin's creation hook: under Wine every message sent
// while such a hook is installed costs the hook's round trips to the wineserver, so this start is
// the least that the program's design can cost.
#include <windows.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int window_width = 624, window_height = 392;
constexpr int picture_width = 519, picture_height = 300;
constexpr UINT_PTR clock_timer = 1;
constexpr COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), red = RGB(255, 0, 0), green = RGB(0, 255, 0),
                   cyan = RGB(0, 255, 255);
constexpr COLORREF button_face = 0xFF000000;  // resolved to the system colour when used

enum class kind { picture, button, check_box, label, list_box, group_box, edit };

struct font_choice {
    LONG height;
    LONG weight;
    const char* face;
};
constexpr font_choice round_32{-32, 400, "迷你简萝卜"}, round_19{-19, 400, "迷你简萝卜"},
    brush_35_bold{-35, 700, "Vantrel毛笔行书2.0版"}, brush_24{-24, 400, "Vantrel毛笔行书2.0版"}, list_16{-16, 400, ""};

// One row per control, in the main window's stacking order (first = topmost), with the child
// identifiers that the program gives its controls; created from the last row up.
struct control_row {
    int id;
    kind what;
    int parent;  // row index of the containing group box, -1 for the main window
    int left, top, width, height;
    const char* text;
    const font_choice* font;  // null: DEFAULT_GUI_FONT
    COLORREF text_colour, back_colour;
    int numbers, blanks;  // list items: "0" .. numbers - 1, then that many empty texts
    bool checked, tab_stop;
};

constexpr int row_count = 13;
constexpr int settings_box = 10, clock_edit = 11, clock_box = 12;  // rows
const control_row rows[row_count] = {
    {240, kind::picture, -1, 56, 296, 120, 64, "", nullptr, black, button_face, 0, 0, false, false},
    {220, kind::button, -1, 240, 312, 120, 40, "确定", &round_32, black, button_face, 0, 0, false, true},
    {210, kind::check_box, -1, 423, 256, 57, 16, "睡眠", nullptr, black, button_face, 0, 0, false, true},
    {200, kind::check_box, settings_box, 381, 40, 80, 16, "关机", nullptr, black, button_face, 0, 0, true, true},
    {190, kind::label, settings_box, 458, 42, 48, 48, "或", &brush_35_bold, red, button_face, 0, 0, false, false},
    {180, kind::list_box, -1, 256, 237, 96, 24, "", &list_16, black, white, 61, 2, false, true},
    {170, kind::list_box, settings_box, 48, 62, 96, 24, "", &list_16, black, white, 25, 1, false, true},
    {160, kind::label, settings_box, 328, 55, 88, 32, "分后", nullptr, black, button_face, 0, 0, false, false},
    {150, kind::label, settings_box, 160, 57, 104, 32, "小时", nullptr, black, button_face, 0, 0, false, false},
    {140, kind::label, settings_box, 8, 59, 88, 32, "我要在", nullptr, black, button_face, 0, 0, false, false},
    {130, kind::group_box, -1, 40, 176, 536, 120, "关机设置", &brush_24, red, button_face, 0, 0, false, false},
    {110, kind::edit, clock_box, 26, 40, 464, 56, "", &round_19, green, white, 0, 0, false, true},
    {100, kind::group_box, -1, 38, 16, 536, 112, "当前时间", &round_32, cyan, button_face, 0, 0, false, false},
};
static_assert(sizeof rows / sizeof rows[0] == row_count);

// What each control keeps: its window, font and background brush.
struct control_state {
    HWND window = nullptr;
    HFONT font = nullptr;
    HBRUSH brush = nullptr;
};
control_state controls[row_count];
HBITMAP picture = nullptr;
HWND main_window = nullptr;
WNDPROC button_proc = nullptr;

COLORREF resolve(COLORREF colour) { return colour == button_face ? GetSysColor(COLOR_BTNFACE) : colour; }

int row_of(HWND window) {
    for (int i = 0; i < row_count; ++i)
        if (controls[i].window == window) return i;
    return -1;
}

HFONT make_font(const font_choice* wanted) {
    if (!wanted) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTA font{};
    font.lfHeight = wanted->height;
    font.lfWeight = wanted->weight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = PROOF_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH;
    lstrcpynA(font.lfFaceName, wanted->face, LF_FACESIZE);
    return CreateFontIndirectA(&font);
}

// A 24-bit bitmap of the picture's size with a few bands of colour, so that scaling it down with
// HALFTONE does the same work as for a decoded photograph.
HBITMAP make_picture() {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture_width;
    format.bmiHeader.biHeight = -picture_height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 24;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap) return nullptr;
    const int stride = (picture_width * 3 + 3) & ~3;
    auto* row = static_cast<unsigned char*>(bits);
    for (int y = 0; y < picture_height; ++y, row += stride)
        for (int x = 0; x < picture_width; ++x) {
            row[x * 3] = static_cast<unsigned char>(96 + y / 3);
            row[x * 3 + 1] = static_cast<unsigned char>(x / 3);
            row[x * 3 + 2] = static_cast<unsigned char>((x + y) & 0xFF);
        }
    return bitmap;
}

void paint_label(HWND window, const control_row& wanted, const control_state& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH background = CreateSolidBrush(resolve(wanted.back_colour));
    FillRect(dc, &paint.rcPaint, background);
    DeleteObject(background);
    HGDIOBJ previous = SelectObject(dc, state.font);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, wanted.text_colour);
    char caption[64];
    const int length = GetWindowTextA(window, caption, sizeof caption);
    RECT client;
    GetClientRect(window, &client);
    DrawTextA(dc, caption, length, &client, DT_NOCLIP | DT_LEFT | DT_SINGLELINE | DT_VCENTER);
    SelectObject(dc, previous);
    EndPaint(window, &paint);
}

// The picture scaled into the box with its proportions kept, centred: 110 x 64 at 5, 0.
void paint_picture(HWND window, const control_state& state) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, state.brush);
    const double scale = std::min(static_cast<double>(client.right) / picture_width,
                                  static_cast<double>(client.bottom) / picture_height);
    const int width = static_cast<int>(picture_width * scale);
    const int height = static_cast<int>(picture_height * scale);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, picture);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, (client.right - width) / 2, (client.bottom - height) / 2, width, height, source, 0, 0, picture_width,
               picture_height, SRCCOPY);
    SelectObject(source, previous);
    DeleteDC(source);
    EndPaint(window, &paint);
}

LRESULT CALLBACK painted_control_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    const int row = row_of(window);
    if (message == WM_PAINT && row >= 0) {
        if (rows[row].what == kind::label) paint_label(window, rows[row], controls[row]);
        else paint_picture(window, controls[row]);
        return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

// Colour requests of a control, wherever it sits, are answered from its row; 0 for a control
// without colours of its own (the push button), which then gets the system's.
LRESULT answer_colour_request(HDC dc, HWND control) {
    const int row = row_of(control);
    if (row < 0 || !controls[row].brush) return 0;
    SetTextColor(dc, rows[row].text_colour);
    SetBkColor(dc, resolve(rows[row].back_colour));
    return reinterpret_cast<LRESULT>(controls[row].brush);
}

bool is_colour_request(UINT message) { return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC; }

// Group boxes answer their children's colour requests, as the main window does, and fill their
// inside: the system draws only the frame and the caption, and the main window clips its
// children, so nothing else would paint there.
LRESULT CALLBACK group_box_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (is_colour_request(message))
        if (LRESULT brush = answer_colour_request(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)))
            return brush;
    if (message == WM_ERASEBKGND) {
        RECT client;
        GetClientRect(window, &client);
        FillRect(reinterpret_cast<HDC>(wparam), &client, controls[row_of(window)].brush);
        return 1;
    }
    return CallWindowProcA(button_proc, window, message, wparam, lparam);
}

void show_time() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    char text[64];
    std::snprintf(text, sizeof text, "%d年%d月%d日%d时%d分%d秒", now.wYear, now.wMonth, now.wDay, now.wHour,
                  now.wMinute, now.wSecond);
    SetWindowTextA(controls[clock_edit].window, text);
}

LRESULT CALLBACK main_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (is_colour_request(message))
        if (LRESULT brush = answer_colour_request(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam)))
            return brush;
    switch (message) {
        case WM_TIMER:
            if (wparam == clock_timer) show_time();
            return 0;
        case WM_SETFOCUS:  // to the edit box, first in the tab order as in the program: its caret blinks
            SetFocus(controls[clock_edit].window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

const char* class_of(kind what) {
    switch (what) {
        case kind::picture:
            return "reference_picture";
        case kind::label:
            return "reference_label";
        case kind::edit:
            return "EDIT";
        case kind::list_box:
            return "LISTBOX";
        default:
            return "BUTTON";
    }
}

DWORD style_of(const control_row& wanted) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | (wanted.tab_stop ? WS_TABSTOP : 0);
    switch (wanted.what) {
        case kind::button:
            return style | BS_PUSHBUTTON | BS_MULTILINE | BS_CENTER | BS_VCENTER;
        case kind::check_box:
            return style | BS_AUTOCHECKBOX | BS_MULTILINE | BS_LEFT | BS_VCENTER;
        case kind::group_box:
            return style | BS_GROUPBOX | BS_CENTER;
        case kind::edit:
            return style | WS_BORDER | ES_AUTOHSCROLL | ES_CENTER | ES_READONLY;
        case kind::list_box:
            return style | WS_VSCROLL | LBS_NOTIFY | LBS_USETABSTOPS | LBS_NOINTEGRALHEIGHT;
        default:
            return style;
    }
}

void fill_list(HWND list, const control_row& wanted) {
    const LRESULT height = SendMessageA(list, LB_GETITEMHEIGHT, 0, 0);
    SendMessageA(list, LB_SETITEMHEIGHT, 0, MAKELPARAM(height + 1, 0));
    char text[8];
    for (int i = 0; i < wanted.numbers + wanted.blanks; ++i) {
        if (i < wanted.numbers) std::snprintf(text, sizeof text, "%d", i);
        else text[0] = '\0';
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
}

bool create_control(int row, HINSTANCE instance) {
    const control_row& wanted = rows[row];
    control_state& state = controls[row];
    HWND parent = wanted.parent < 0 ? main_window : controls[wanted.parent].window;
    if (wanted.what != kind::button && wanted.what != kind::label)
        state.brush = CreateSolidBrush(resolve(wanted.back_colour));
    state.font = make_font(wanted.font);
    state.window = CreateWindowExA(wanted.what == kind::list_box ? WS_EX_CLIENTEDGE : 0, class_of(wanted.what),
                                   wanted.text, style_of(wanted), wanted.left, wanted.top, wanted.width, wanted.height,
                                   parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(wanted.id)), instance, nullptr);
    if (!state.window) return false;
    SetWindowPos(state.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (wanted.what != kind::picture && wanted.what != kind::label)
        SendMessageA(state.window, WM_SETFONT, reinterpret_cast<WPARAM>(state.font), TRUE);
    if (wanted.what == kind::group_box)
        button_proc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(state.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(group_box_proc)));
    if (wanted.what == kind::list_box) fill_list(state.window, wanted);
    if (wanted.checked) SendMessageA(state.window, BM_SETCHECK, BST_CHECKED, 0);
    return true;
}

bool register_class(const char* name, WNDPROC procedure, HBRUSH background, UINT style, HINSTANCE instance) {
    WNDCLASSA info{};
    info.style = style;
    info.lpfnWndProc = procedure;
    info.hInstance = instance;
    info.hIcon = LoadIconA(instance, "DEFAULT_ICON");
    info.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    info.hbrBackground = background;
    info.lpszClassName = name;
    return RegisterClassA(&info) != 0;
}

HHOOK hook = nullptr;

LRESULT CALLBACK empty_hook(int code, WPARAM wparam, LPARAM lparam) {
    return CallNextHookEx(hook, code, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR command_line, int) {
    const UINT redraw = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    if (!register_class("reference_window", main_window_proc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), redraw,
                        instance) ||
        !register_class("reference_label", painted_control_proc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                        redraw, instance) ||
        !register_class("reference_picture", painted_control_proc, static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)),
                        redraw, instance))
        return 1;
    picture = make_picture();

    // The program's caption, so that the caption bars cost the same.
    main_window = CreateWindowExA(0, "reference_window", "Quorvel定时关机工具",
                                  WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                                  (GetSystemMetrics(SM_CXSCREEN) - window_width) / 2,
                                  (GetSystemMetrics(SM_CYSCREEN) - window_height) / 2, window_width, window_height,
                                  nullptr, nullptr, instance, nullptr);
    if (!main_window) return 1;
    for (int row = row_count - 1; row >= 0; --row)
        if (!create_control(row, instance)) return 1;
    SetTimer(main_window, clock_timer, 1000, nullptr);
    if (lstrcmpA(command_line, "--hooked") == 0)
        hook = SetWindowsHookExA(WH_CALLWNDPROC, empty_hook, nullptr, GetCurrentThreadId());
    ShowWindow(main_window, SW_SHOW);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (hook) UnhookWindowsHookEx(hook);
    return 0;
}
