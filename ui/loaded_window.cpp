#include "ui/loaded_window.h"

#include <memory>
#include <vector>

#include "desktop/desktop_presence.h"
#include "services/win32_handles.h"
#include "ui/controls/control.h"
#include "ui/controls/control_base.h"
#include "ui/controls/parent_forwarding.h"
#include "ui/controls/events.h"
#include "ui/controls/self_painting.h"
#include "ui/keyboard.h"
#include "ui/window_building.h"
#include "ui/window_registry.h"

namespace {

// Set while the shell's message loop runs: closing the last window then ends it.
bool loop_running = false;

class loaded_window final : public window_object {
public:
    explicit loaded_window(const tpl::window_record& record) : record_(record) {}

    std::uint32_t id() const override { return record_.id; }
    HWND hwnd() const override { return hwnd_; }
    bool alive() const override { return alive_; }
    desktop_presence& desktop() override { return desktop_; }

    control* find_control(std::uint32_t control_id) const override {
        for (const auto& c : controls_)
            if (c && c->id() == control_id) return c.get();
        return nullptr;
    }

    handler_fn find_handler(std::uint32_t control_id, std::int32_t event_number) const override {
        for (const window_binding& b : bindings_)
            if (b.control_id == control_id && b.event_number == event_number) return b.handler;
        return nullptr;
    }

    bool bind_handlers(handler_resolver resolve) {
        std::optional<std::vector<window_binding>> resolved = ::resolve_bindings(record_, resolve);
        if (resolved) bindings_ = std::move(*resolved);
        return resolved.has_value();
    }

    // The hidden window with its controls placed, stacked and shown.
    bool build() {
        if (!create_frame(record_, window_proc, this)) return false;
        desktop_.attach(hwnd_, record_.id);
        keep_record_size(hwnd_, record_);
        icons_ = set_icons(hwnd_, record_);
        return build_controls(hwnd_, record_, controls_);
    }

    bool handle_key_down(const MSG& message) override {
        const int key = static_cast<int>(message.wParam);
        const std::optional<std::size_t> focused = index_of_focused();
        const bool claimed = focused && keyboard::control_claims_key(record_.controls[*focused], key);
        const keyboard::modifiers held{GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                                       GetKeyState(VK_MENU) < 0};
        const keyboard::key_action action = keyboard::decide_key(key, held, record_, claimed);
        switch (action) {
            case keyboard::key_action::pass_on:
                return false;
            case keyboard::key_action::close_window:
                SendMessageA(hwnd_, WM_CLOSE, 0, 0);
                return true;
            case keyboard::key_action::focus_next:
            case keyboard::key_action::focus_previous: {
                const auto order = current_tab_order();
                const bool backwards = action == keyboard::key_action::focus_previous;
                if (const auto target = keyboard::step_in_tab_order(order, focused, backwards))
                    SetFocus(controls_[*target]->hwnd());
                return true;
            }
        }
        return false;
    }

    static LRESULT CALLBACK window_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_NCCREATE) {
            auto* self = static_cast<loaded_window*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->hwnd_ = hwnd;
            self->alive_ = true;
        }
        auto* self = reinterpret_cast<loaded_window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
        return self->handle(message, wparam, lparam);
    }

private:
    // A control counts as visible when it and every container up to this window are shown.
    bool shown(HWND window) const {
        for (; window && window != hwnd_; window = GetParent(window))
            if (!(GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE)) return false;
        return window == hwnd_;
    }

    std::vector<std::size_t> current_tab_order() const {
        std::vector<keyboard::tab_candidate> candidates;
        candidates.reserve(controls_.size());
        for (const auto& c : controls_)
            candidates.push_back({c->record().tab_stop, shown(c->hwnd()), IsWindowEnabled(c->hwnd()) != FALSE,
                                  c->record().tab_order_key});
        return keyboard::tab_order(candidates);
    }

    // The control that has the focus, or contains the window that has it.
    std::optional<std::size_t> index_of(HWND window) const {
        for (std::size_t i = 0; i < controls_.size(); ++i) {
            const HWND h = controls_[i]->hwnd();
            if (window && (window == h || IsChild(h, window))) return i;
        }
        return std::nullopt;
    }
    std::optional<std::size_t> index_of_focused() const { return index_of(GetFocus()); }

    // The window inside this one that has the focus, or null.
    HWND focused_child() const {
        const HWND focus = GetFocus();
        return focus && IsChild(hwnd_, focus) ? focus : nullptr;
    }

    void give_focus() {
        if (remembered_focus_ && IsWindow(remembered_focus_) && IsChild(hwnd_, remembered_focus_)) {
            SetFocus(remembered_focus_);
            return;
        }
        remembered_focus_ = nullptr;
        const auto order = current_tab_order();
        if (!order.empty()) SetFocus(controls_[order.front()]->hwnd());
    }

    void paint_background(HDC dc, const RECT& area) {
        FillRect(dc, &area, solid_brush(resolve_colour(record_.back_colour)).get());
    }

    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam) {
        LRESULT outside = 0;
        if (desktop_.handle(message, wparam, lparam, outside)) return outside;
        switch (message) {
            case WM_PAINT:
            case WM_PRINTCLIENT:
                answer_paint_message(hwnd_, message, wparam,
                                     [this](HDC dc, const RECT& area) { paint_background(dc, area); });
                return 0;
            case WM_COMMAND:
            case WM_CTLCOLOREDIT:
            case WM_CTLCOLORLISTBOX:
            case WM_CTLCOLORBTN:
            case WM_CTLCOLORSCROLLBAR:
            case WM_CTLCOLORSTATIC: {
                LRESULT result = 0;
                if (forward_to_control(message, wparam, lparam, result)) return result;
                break;
            }
            case WM_DISPLAYCHANGE: {
                // Windows tells only top-level windows; the picture box chooses its stretch mode by the
                // display's colour depth.
                for (const auto& c : controls_) SendMessageW(c->hwnd(), message, wparam, lparam);
                break;
            }
            case WM_ACTIVATE:
                if (LOWORD(wparam) == WA_INACTIVE) remembered_focus_ = focused_child();
                break;  // activation: the default sets the focus to the window, see WM_SETFOCUS
            case WM_SIZE:
                // Not every Win32 implementation deactivates a window that is minimised.
                if (wparam == SIZE_MINIMIZED && focused_child()) remembered_focus_ = focused_child();
                break;
            case WM_SETFOCUS:
                give_focus();
                return 0;
            case WM_DESTROY:
                alive_ = false;
                desktop_.release();
                if (loop_running && !any_loaded_window_alive()) PostQuitMessage(0);
                break;
            case WM_NCDESTROY: {
                const HWND hwnd = hwnd_;
                controls_.clear();  // their windows are gone by now
                icons_ = {};
                hwnd_ = nullptr;
                SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
                return DefWindowProcW(hwnd, message, wparam, lparam);
            }
            default:
                break;
        }
        return DefWindowProcW(hwnd_, message, wparam, lparam);
    }

    tpl::window_record record_;
    HWND hwnd_ = nullptr;
    bool alive_ = false;
    std::vector<std::unique_ptr<control>> controls_;  // in template order
    std::vector<window_binding> bindings_;
    HWND remembered_focus_ = nullptr;
    window_icons icons_;
    desktop_presence desktop_;
};

}  // namespace

void set_message_loop_running(bool running) { loop_running = running; }

window_object* load_window(const tpl::window_record& record, handler_resolver resolve) {
    if (find_loaded_window(record.id)) return nullptr;  // one live window per identifier
    auto made = std::make_unique<loaded_window>(record);
    if (!made->bind_handlers(resolve)) return nullptr;
    loaded_window* window = made.get();
    keep_loaded_window(std::move(made));

    // Nothing that happens while the window is put together reaches a handler.
    hold_events();
    const bool built = window->build();
    release_events();
    if (!built) {
        if (window->hwnd()) DestroyWindow(window->hwnd());
        forget_loaded_window(record.id);
        return nullptr;
    }
    // The window is among the loaded windows from its creation on, so that its creation-complete
    // handler finds it.
    raise_event(record.id, 0, window_event::creation_complete);
    if (window->alive() && record.visible) ShowWindow(window->hwnd(), SW_SHOW);
    return window;
}

bool offer_key_down(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    window_object* window = loaded_window_containing(message.hwnd);
    return window && window->handle_key_down(message);
}
