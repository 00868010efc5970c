/*
 * Keeps the window objects in one map that owns them and is keyed by identifier; lookups pass over
 * objects whose Win32 window is no longer alive.
 */
#include "ui/window_registry.h"

#include <map>

namespace {

std::map<std::uint32_t, std::unique_ptr<window_object>>& windows() {
    static std::map<std::uint32_t, std::unique_ptr<window_object>> all;
    return all;
}

}  // namespace

void keep_loaded_window(std::unique_ptr<window_object> window) {
    // Read before the move, which leaves `window` empty. The pointer must not be null.
    const std::uint32_t id = window->id();
    windows()[id] = std::move(window);
}

void forget_loaded_window(std::uint32_t window_id) { windows().erase(window_id); }

window_object* find_loaded_window(std::uint32_t window_id) {
    const auto found = windows().find(window_id);
    return found != windows().end() && found->second->alive() ? found->second.get() : nullptr;
}

bool any_loaded_window_alive() {
    for (const auto& [id, w] : windows())
        if (w->alive()) return true;
    return false;
}

// IsChild covers nested descendants, so a control inside a group box leads here too.
window_object* loaded_window_containing(HWND window) {
    for (const auto& [id, w] : windows()) {
        if (!w->alive()) continue;
        if (window == w->hwnd() || IsChild(w->hwnd(), window)) return w.get();
    }
    return nullptr;
}
