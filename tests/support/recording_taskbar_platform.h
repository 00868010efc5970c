#pragma once
// A taskbar platform for tests: no shell is asked; every call of the taskbar objects it hands out
// is recorded in order, with its window, arguments and time, and the test scripts which calls fail.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/taskbar_platform.h"

struct taskbar_call {
    // "create", "state", "value", "tooltip", "overlay", "add_thumb", "update_thumb" or "release";
    // and "flash" or "unflash" for the button's flashing, which needs no taskbar object (list 0)
    std::string method;
    int list = 0;  // which taskbar object, numbered from 1 in the order of creation
    HWND window = nullptr;
    countdown_state state = countdown_state::none;
    std::uint64_t completed = 0, total = 0;
    std::optional<std::wstring> tooltip;      // nothing: the null tooltip (the window's caption)
    HICON icon = nullptr;                     // of an overlay or a thumbnail button
    std::optional<std::wstring> description;  // of an overlay; nothing: none given
    thumb_button thumb;                       // "add_thumb" or "update_thumb"
    ULONGLONG at = 0;
    std::string note;  // what `annotate` said at the call
};

inline taskbar_call taskbar_call_of(const char* method, int list = 0, HWND window = nullptr) {
    taskbar_call call;
    call.method = method;
    call.list = list;
    call.window = window;
    return call;
}

class recording_taskbar_platform final : public taskbar_platform {
public:
    // Script.
    bool creation_fails = false;
    std::set<std::string> refused;  // methods whose calls fail, until the test changes it
    bool window_in_foreground = true;
    // Called at every call; its text goes into the record.
    std::function<std::string()> annotate;

    std::vector<taskbar_call> calls;

    void forget() {
        calls.clear();
        creation_fails = false;
        refused.clear();
        window_in_foreground = true;
        annotate = nullptr;
    }

    std::unique_ptr<taskbar_list> create_taskbar_list() override {
        record(taskbar_call_of("create"));
        if (creation_fails) return nullptr;
        return std::make_unique<recorded_list>(*this, ++lists_made_);
    }

    void flash_button(HWND window, bool flashing) override {
        record(taskbar_call_of(flashing ? "flash" : "unflash", 0, window));
    }
    bool is_foreground(HWND) override { return window_in_foreground; }

    // The calls of one method, in order.
    std::vector<taskbar_call> of(const std::string& method) const {
        std::vector<taskbar_call> found;
        for (const taskbar_call& c : calls)
            if (c.method == method) found.push_back(c);
        return found;
    }

private:
    class recorded_list final : public taskbar_list {
    public:
        recorded_list(recording_taskbar_platform& platform, int number) : platform_(platform), number_(number) {}
        ~recorded_list() override { platform_.record(taskbar_call_of("release", number_)); }

        bool set_progress_state(HWND window, countdown_state state) override {
            taskbar_call call = taskbar_call_of("state", number_, window);
            call.state = state;
            return platform_.record(call);
        }
        bool set_progress_value(HWND window, std::uint64_t completed, std::uint64_t total) override {
            taskbar_call call = taskbar_call_of("value", number_, window);
            call.completed = completed;
            call.total = total;
            return platform_.record(call);
        }
        bool set_thumbnail_tooltip(HWND window, const wchar_t* tooltip) override {
            taskbar_call call = taskbar_call_of("tooltip", number_, window);
            if (tooltip) call.tooltip = tooltip;
            return platform_.record(call);
        }
        bool add_thumb_button(HWND window, const thumb_button& button) override {
            taskbar_call call = taskbar_call_of("add_thumb", number_, window);
            call.thumb = button;
            return platform_.record(call);
        }
        bool update_thumb_button(HWND window, const thumb_button& button) override {
            taskbar_call call = taskbar_call_of("update_thumb", number_, window);
            call.thumb = button;
            return platform_.record(call);
        }
        bool set_overlay_icon(HWND window, HICON icon, const wchar_t* description) override {
            taskbar_call call = taskbar_call_of("overlay", number_, window);
            call.icon = icon;
            if (description) call.description = description;
            return platform_.record(call);
        }

    private:
        recording_taskbar_platform& platform_;
        int number_;
    };

    // Appends the call; false when the script refuses its method.
    bool record(taskbar_call call) {
        call.at = GetTickCount64();
        if (annotate) call.note = annotate();
        calls.push_back(call);
        return refused.count(call.method) == 0;
    }

    int lists_made_ = 0;
};
