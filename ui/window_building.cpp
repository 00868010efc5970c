#include "ui/window_building.h"

#include "services/gbk_wide.h"

namespace {

constexpr wchar_t class_name[] = L"QuorvelLoadedWindow";
constexpr int first_child_id = 100;
constexpr int child_id_step = 10;

bool register_class_once(WNDPROC procedure) {
    static const bool registered = [procedure] {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = procedure;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        // Erasing paints nothing; the window fills its background when it paints.
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
        wc.lpszClassName = class_name;
        return RegisterClassExW(&wc) != 0;
    }();
    return registered;
}

// In the reverse of the template order.
bool create_controls(HWND window, const tpl::window_record& record, std::vector<std::unique_ptr<control>>& controls) {
    const std::size_t n = record.controls.size();
    controls.resize(n);
    for (std::size_t made = 0; made < n; ++made) {
        const std::size_t i = n - 1 - made;
        const tpl::control_record& c = record.controls[i];
        DWORD extra = 0;
        if (c.disabled) extra |= WS_DISABLED;
        if (c.tab_stop) extra |= WS_TABSTOP;
        const int child_id = first_child_id + child_id_step * static_cast<int>(made);
        controls[i] = create_control(c, record.id, window, child_id, extra);
        if (!controls[i]) return false;
    }
    return true;
}

HWND container_window(HWND window, const tpl::window_record& record,
                      const std::vector<std::unique_ptr<control>>& controls, std::uint32_t parent_id) {
    if (parent_id == record.id) return window;
    for (const auto& c : controls)
        if (c->id() == parent_id) return c->hwnd();
    return nullptr;
}

// Controls of a group box become its Win32 children at the same left and top.
bool place_in_containers(HWND window, const tpl::window_record& record,
                         const std::vector<std::unique_ptr<control>>& controls) {
    for (const auto& c : controls) {
        if (c->record().parent_id == record.id) continue;
        const HWND container = container_window(window, record, controls, c->record().parent_id);
        if (!container || !SetParent(c->hwnd(), container)) return false;
    }
    return true;
}

// Among the children of one parent, the earlier in the template order is higher.
void stack_controls(const std::vector<std::unique_ptr<control>>& controls) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        HWND above = HWND_TOP;
        for (std::size_t j = i; j-- > 0;) {
            if (controls[j]->record().parent_id == controls[i]->record().parent_id) {
                above = controls[j]->hwnd();
                break;
            }
        }
        SetWindowPos(controls[i]->hwnd(), above, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    }
}

// Where the window's outer rectangle begins: the record's place, or the screen's middle.
POINT frame_position(const tpl::window_record& record) {
    if (!record.centred) return {record.left, record.top};
    return {(GetSystemMetrics(SM_CXSCREEN) - record.width) / 2, (GetSystemMetrics(SM_CYSCREEN) - record.height) / 2};
}

}  // namespace

std::optional<std::vector<window_binding>> resolve_bindings(const tpl::window_record& record,
                                                            handler_resolver resolve) {
    std::vector<window_binding> bindings;
    auto add = [&](std::uint32_t control_id, const std::vector<tpl::event_binding>& events) {
        for (const tpl::event_binding& e : events) {
            const handler_fn handler = resolve ? resolve(e.handler) : nullptr;
            if (!handler) return false;
            bindings.push_back({control_id, e.event_number, handler});
        }
        return true;
    };
    if (!add(0, record.events)) return std::nullopt;
    for (const tpl::control_record& c : record.controls)
        if (!add(c.id, c.events)) return std::nullopt;
    return bindings;
}

HWND create_frame(const tpl::window_record& record, WNDPROC procedure, void* creation_data) {
    // The only frame this program's windows have: fixed, with a caption.
    if (record.border_kind != 2 || !register_class_once(procedure)) return nullptr;
    DWORD style = WS_CAPTION | WS_CLIPCHILDREN;
    if (record.control_box) style |= WS_SYSMENU;
    if (record.minimise_box) style |= WS_MINIMIZEBOX;
    if (record.maximise_box) style |= WS_MAXIMIZEBOX;
    const POINT at = frame_position(record);
    // A Unicode window: its caption and every text of its controls reach the system as UTF-16.
    return CreateWindowExW(0, class_name, wide_from_gbk(record.caption).c_str(), style, at.x, at.y, record.width,
                           record.height, nullptr, nullptr, GetModuleHandleA(nullptr), creation_data);
}

void keep_record_size(HWND window, const tpl::window_record& record) {
    RECT outer{};
    GetWindowRect(window, &outer);
    if (outer.right - outer.left == record.width && outer.bottom - outer.top == record.height) return;
    const POINT at = frame_position(record);
    SetWindowPos(window, nullptr, at.x, at.y, record.width, record.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

window_icons set_icons(HWND window, const tpl::window_record& record) {
    const char* name = record.icon.empty() ? "DEFAULT_ICON" : record.icon.c_str();
    const HINSTANCE module = GetModuleHandleA(nullptr);
    window_icons icons{owned_icon(static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, 32, 32, 0))),
                       owned_icon(static_cast<HICON>(LoadImageA(module, name, IMAGE_ICON, 16, 16, 0)))};
    if (icons.big) SendMessageA(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icons.big.get()));
    if (icons.small) SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icons.small.get()));
    return icons;
}

bool build_controls(HWND window, const tpl::window_record& record, std::vector<std::unique_ptr<control>>& controls) {
    if (!create_controls(window, record, controls) || !place_in_containers(window, record, controls)) return false;
    stack_controls(controls);
    for (const auto& c : controls) ShowWindow(c->hwnd(), c->record().visible ? SW_SHOWNA : SW_HIDE);
    return true;
}
