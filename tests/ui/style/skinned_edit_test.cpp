// A skinned edit through its whole life against the same edit in the system look: after every
// input that can change what it shows or tells its parent, its picture is the frame painter's over
// the edit's own, the parent hears exactly what the parent of an unskinned edit hears, a repaint
// shows the frame once, and the caret, drawn by inverting what lies under it, leaves no mark on
// the frame's inner line.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/hex.h"
#include "tests/support/message_pump.h"
#include "tests/ui/style/paint_fixture.h"
#include "ui/style/painters.h"
#include "ui/style/skin.h"

namespace {

constexpr UINT whole_repaint = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW | RDW_UPDATENOW;
constexpr int edit_width = 220, edit_height = 24;
constexpr DWORD wait_ms = 5000;  // for a state that the messages bring about

// What the parent of an edit receives: the message and, for a notification, its code.
struct parent_message {
    UINT message;
    WORD code;
    bool operator==(const parent_message&) const = default;
};

std::string describe(const std::vector<parent_message>& messages) {
    std::string text;
    for (const parent_message& m : messages) {
        text += ' ';
        text += hex(m.message);
        if (m.code) text.append("/").append(hex(m.code));
    }
    return text.empty() ? std::string(" (none)") : text;
}

// The parent answers colour requests as the program's windows do: its brush, its text colour.
struct parent_state {
    std::vector<parent_message> received;
    HBRUSH brush;
};

LRESULT CALLBACK logging_parent(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    auto* state = reinterpret_cast<parent_state*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (state) {
        state->received.push_back({message, message == WM_COMMAND ? HIWORD(wparam) : WORD{0}});
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
            SetTextColor(reinterpret_cast<HDC>(wparam), RGB(0x20, 0x30, 0x90));
            return reinterpret_cast<LRESULT>(state->brush);
        }
    }
    return DefWindowProcA(window, message, wparam, lparam);
}

HFONT make_font(int height) {
    return CreateFontA(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "SimSun");
}

void set_border(HWND edit, bool on) {
    const LONG style = GetWindowLongA(edit, GWL_STYLE);
    SetWindowLongA(edit, GWL_STYLE, on ? style | WS_BORDER : style & ~WS_BORDER);
    SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
}

// The program's clock box: a read-only edit that gets its single-line border after creation (an
// edit created with WS_BORDER drops the bit and draws that border itself), in a parent that logs
// what it receives, with a button beside it to take the focus away.
class edit_in_parent {
public:
    explicit edit_in_parent(bool skinned)
        : host_("EDIT", "2015年3月8日14时27分36秒", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, edit_width,
                edit_height) {
        set_skin_style_number(3);
        parent_ = GetParent(edit());
        SetWindowLongPtrA(parent_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&parent_state_));
        SetWindowLongPtrA(parent_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(logging_parent));
        other_ = CreateWindowExA(0, "BUTTON", "other", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 18, 18, parent_,
                                 nullptr, GetModuleHandleA(nullptr), nullptr);
        set_border(edit(), true);
        SendMessageA(edit(), WM_SETFONT, reinterpret_cast<WPARAM>(fonts_[0]), TRUE);
        if (skinned) attach_skin(edit());
        SetForegroundWindow(parent_);
        pump_until([this] { return GetForegroundWindow() == parent_; }, wait_ms);
        host_.settle();
        parent_state_.received.clear();
    }
    ~edit_in_parent() {
        set_skin_style_number(3);
        for (HFONT font : fonts_) DeleteObject(font);
        DeleteObject(parent_state_.brush);
    }
    edit_in_parent(const edit_in_parent&) = delete;
    edit_in_parent& operator=(const edit_in_parent&) = delete;

    HWND edit() const { return host_.control(); }
    HWND other() const { return other_; }
    HFONT other_font() const { return fonts_[1]; }
    skinned_control* record() const { return find_skinned_control(edit()); }
    // What the parent received since the last call.
    std::vector<parent_message> take_parent_messages() {
        std::vector<parent_message> taken;
        taken.swap(parent_state_.received);
        return taken;
    }

private:
    HFONT fonts_[2] = {make_font(14), make_font(18)};
    parent_state parent_state_{{}, CreateSolidBrush(RGB(0xF0, 0xE8, 0xD8))};
    control_host host_;  // made after the fonts and the brush, and gone before them
    HWND parent_ = nullptr, other_ = nullptr;
};

// The caret hidden for as long as it lives, when the window has it: what a window shows between
// two blinks of its caret, the caret off.
class caret_off {
public:
    explicit caret_off(HWND window) : window_(window), hidden_(HideCaret(window) != FALSE) {}
    ~caret_off() {
        if (hidden_) ShowCaret(window_);
    }
    caret_off(const caret_off&) = delete;
    caret_off& operator=(const caret_off&) = delete;

private:
    HWND window_;
    bool hidden_;
};

struct edit_input {
    const char* name;
    std::function<void(edit_in_parent&)> apply;
};

std::vector<edit_input> inputs() {
    const auto send = [](UINT message, WPARAM wparam, LPARAM lparam) {
        return [=](edit_in_parent& e) { SendMessageA(e.edit(), message, wparam, lparam); };
    };
    const std::string long_text(60, '9');
    return {
        {"shown", [](edit_in_parent&) {}},
        {"focused", [](edit_in_parent& e) { SetFocus(e.edit()); }},
        {"text changed", [](edit_in_parent& e) { SetWindowTextA(e.edit(), "2015年3月8日14时28分"); }},
        {"repainted whole", [](edit_in_parent& e) { RedrawWindow(e.edit(), nullptr, nullptr, whole_repaint); }},
        // The frame and the background now, outside a WM_PAINT; the client area when its turn comes.
        {"frame repainted before the client area",
         [](edit_in_parent& e) {
             RedrawWindow(e.edit(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW);
         }},
        {"hovered over its border", send(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(61, 61))},
        {"left over its border", send(WM_MOUSELEAVE, 0, 0)},
        // The pointer is elsewhere: the skin's leave request ends the hover again.
        {"hovered inside", send(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5))},
        {"focus elsewhere", [](edit_in_parent& e) { SetFocus(e.other()); }},
        {"disabled", [](edit_in_parent& e) { EnableWindow(e.edit(), FALSE); }},
        {"text changed while disabled", [](edit_in_parent& e) { SetWindowTextA(e.edit(), "2015年3月8日14时28分1秒"); }},
        {"enabled", [](edit_in_parent& e) { EnableWindow(e.edit(), TRUE); }},
        {"focused again", [](edit_in_parent& e) { SetFocus(e.edit()); }},
        {"made editable", send(EM_SETREADONLY, FALSE, 0)},
        {"a long text scrolled to its end",
         [long_text](edit_in_parent& e) {
             SetWindowTextA(e.edit(), long_text.c_str());
             SendMessageA(e.edit(), EM_SETSEL, long_text.size(), long_text.size());
             SendMessageA(e.edit(), EM_SCROLLCARET, 0, 0);
         }},
        {"scrolled back to its start",
         [](edit_in_parent& e) {
             SendMessageA(e.edit(), EM_SETSEL, 0, 0);
             SendMessageA(e.edit(), EM_SCROLLCARET, 0, 0);
         }},
        {"another font",
         [](edit_in_parent& e) { SendMessageA(e.edit(), WM_SETFONT, reinterpret_cast<WPARAM>(e.other_font()), TRUE); }},
        {"resized",
         [](edit_in_parent& e) {
             SetWindowPos(e.edit(), nullptr, 0, 0, 260, 30, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
         }},
        {"border taken away", [](edit_in_parent& e) { set_border(e.edit(), false); }},
        {"border given back", [](edit_in_parent& e) { set_border(e.edit(), true); }},
        {"another style number",
         [](edit_in_parent& e) {
             set_skin_style_number(1);
             RedrawWindow(e.edit(), nullptr, nullptr, whole_repaint);
         }},
        {"focus elsewhere once more", [](edit_in_parent& e) { SetFocus(e.other()); }},
    };
}

// What one input left: the edit's pixels between two blinks of its caret, and what its parent
// received meanwhile.
struct step_result {
    window_pixels shown;
    std::vector<parent_message> parent;
};

std::vector<step_result> run_inputs(edit_in_parent& e, const std::function<void(const char*)>& after_each = {}) {
    std::vector<step_result> results;
    for (const edit_input& input : inputs()) {
        input.apply(e);
        pump_pending();
        pump_until([&e] { return !e.record() || !(e.record()->state & skin_state::hot); }, wait_ms);
        const caret_off off(e.edit());
        results.push_back({capture_window(e.edit()), e.take_parent_messages()});
        if (after_each) after_each(input.name);
    }
    return results;
}

// Where two pictures of the same window differ: empty when they do not.
std::string difference(const window_pixels& a, const window_pixels& b) {
    std::ostringstream text;
    if (a.width != b.width || a.height != b.height) {
        text << a.width << "x" << a.height << " against " << b.width << "x" << b.height;
        return text.str();
    }
    int count = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.at(x, y) != b.at(x, y) && count++ == 0)
                text << "the first at (" << x << "," << y << "): " << hex_colour(a.at(x, y)) << " against "
                     << hex_colour(b.at(x, y));
    return count ? std::to_string(count) + " pixels differ, " + text.str() : std::string();
}

int differing_pixels_inside(const window_pixels& a, const window_pixels& b, int frame) {
    if (a.width != b.width || a.height != b.height) return -1;
    int differing = 0;
    for (int y = frame; y < a.height - frame; ++y)
        for (int x = frame; x < a.width - frame; ++x) differing += a.at(x, y) != b.at(x, y);
    return differing;
}

TEST(SkinnedEdit, AfterEveryInputShowsTheFrameOverItsOwnPictureAndTellsItsParentNothingMore) {
    std::vector<step_result> plain_results;
    {
        edit_in_parent plain(false);
        plain_results = run_inputs(plain);
    }
    edit_in_parent skinned(true);
    ASSERT_NE(skinned.record(), nullptr);
    int framed_steps = 0;
    const std::vector<step_result> skinned_results = run_inputs(skinned, [&](const char* name) {
        // The caret is off (run_inputs hides it): the frame painted anew, on the window as it is.
        const window_pixels shown = capture_window(skinned.edit());
        paint_edit_frame(*skinned.record());
        EXPECT_EQ(difference(shown, capture_window(skinned.edit())), "") << name << ": shown, and painted anew";
        if (GetWindowLongA(skinned.edit(), GWL_STYLE) & WS_BORDER) {
            ++framed_steps;
            const COLORREF outer = (skinned.record()->state & skin_state::disabled)
                                       ? GetSysColor(COLOR_BTNFACE) - 0x202020
                                   : skin_style_number() == 1 ? 0xBD9E7B
                                                              : 0xD7C5C6;
            EXPECT_EQ(hex_colour(shown.at(0, shown.height / 2)), hex_colour(outer)) << name << ": no skinned frame";
        }
    });
    EXPECT_GE(framed_steps, 15);

    const std::vector<edit_input> steps = inputs();
    ASSERT_EQ(skinned_results.size(), plain_results.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].name);
        const step_result &mine = skinned_results[i], &theirs = plain_results[i];
        EXPECT_EQ(differing_pixels_inside(mine.shown, theirs.shown, 2), 0)
            << "the edit's own picture inside the frame: " << difference(mine.shown, theirs.shown);
        EXPECT_TRUE(mine.parent == theirs.parent)
            << "the parent received" << describe(mine.parent) << "\n  an unskinned edit's:" << describe(theirs.parent);
    }
}

// Each repaint shows the frame once: on a WM_PAINT, after the edit's own painting (the frame that
// the WM_NCPAINT of its own BeginPaint would show is covered by that).
int paints_seen = 0;
void count_paint(skinned_control& control) {
    ++paints_seen;
    paint_skinned_control(control);
}

TEST(SkinnedEdit, ARepaintShowsTheFrameOnce) {
    edit_in_parent e(true);
    set_skin_repaint(count_paint);
    struct repaint_case {
        const char* name;
        std::function<void()> repaint;
        int paints;
    };
    const repaint_case cases[] = {
        {"whole", [&e] { RedrawWindow(e.edit(), nullptr, nullptr, whole_repaint); }, 1},
        {"the client area", [&e] { RedrawWindow(e.edit(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW); }, 1},
        {"a new text", [&e] { SetWindowTextA(e.edit(), "2015年3月8日14时27分37秒"); }, 1},
        // The frame at once, outside a WM_PAINT, and again after the client area's WM_PAINT.
        {"the frame first",
         [&e] { RedrawWindow(e.edit(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW); }, 2},
    };
    for (const repaint_case& c : cases) {
        paints_seen = 0;
        c.repaint();
        pump_pending();
        EXPECT_EQ(paints_seen, c.paints) << c.name;
    }
    set_skin_repaint(nullptr);
}

// The edit's caret lies in the first row of its client area, the frame's inner line, and is drawn
// by inverting the pixels under it. Whenever it is off, the frame must be exactly the painter's;
// while it is on, only its own pixels on that line are inverted.
class caret_watch {
public:
    explicit caret_watch(edit_in_parent& e) : edit_(e.edit()) {}

    // Hides the caret (the inversion of one blink), checks the frame, and shows it again; learns
    // where the caret is from the pixels that showing it inverts.
    void check_with_the_caret_forced_off(const char* after) {
        window_pixels off, on;
        {
            const caret_off hidden(edit_);
            off = capture_window(edit_);
        }
        on = capture_window(edit_);  // showing the caret draws it at once
        caret_columns_.clear();
        body_row_ = off.height / 2;
        for (int x = 0; x < off.width; ++x)
            if (off.at(x, body_row_) != on.at(x, body_row_)) caret_columns_.push_back(x);
        ASSERT_FALSE(caret_columns_.empty()) << after << ": no caret to be seen";
        body_off_ = off.at(caret_columns_[0], body_row_);
        expect_frame(off, false, after, "the caret forced off");
        expect_frame(on, true, after, "the caret shown again");
    }

    // Lets the caret blink on its own `blinks` times, checking the frame after each blink.
    void check_blinks(int blinks, const char* after) {
        const DWORD deadline_ms = 4 * GetCaretBlinkTime() + 2000;
        for (int blink = 0; blink < blinks; ++blink) {
            const bool was_on = is_on(capture_window(edit_));
            window_pixels now;
            ASSERT_TRUE(pump_until(
                [&] {
                    now = capture_window(edit_);
                    return is_on(now) != was_on;
                },
                deadline_ms))
                << after << ": the caret did not blink within " << deadline_ms << " ms";
            expect_frame(now, !was_on, after, was_on ? "blinked off" : "blinked on");
        }
    }

private:
    bool is_on(const window_pixels& shown) const { return shown.at(caret_columns_[0], body_row_) != body_off_; }

    void expect_frame(const window_pixels& shown, bool caret_on, const char* after, const char* when) const {
        const int w = shown.width, h = shown.height;
        const COLORREF outer = 0xD7C5C6, inner = GetSysColor(COLOR_BTNFACE);
        int wrong = 0;
        std::ostringstream first;
        const auto expect = [&](int x, int y, COLORREF colour) {
            const bool under_caret = caret_on && y == 1 &&
                                     std::find(caret_columns_.begin(), caret_columns_.end(), x) != caret_columns_.end();
            const COLORREF wanted = under_caret ? colour ^ 0xFFFFFF : colour;
            if (shown.at(x, y) != wanted && wrong++ == 0)
                first << "(" << x << "," << y << ") is " << hex_colour(shown.at(x, y)) << ", not "
                      << hex_colour(wanted);
        };
        for (int x = 0; x < w; ++x) expect(x, 0, outer), expect(x, h - 1, outer);
        for (int y = 1; y < h - 1; ++y) expect(0, y, outer), expect(w - 1, y, outer);
        for (int x = 1; x < w - 1; ++x) expect(x, 1, inner), expect(x, h - 2, inner);
        for (int y = 2; y < h - 2; ++y) expect(1, y, inner), expect(w - 2, y, inner);
        EXPECT_EQ(wrong, 0) << after << ", " << when << ": " << wrong << " frame pixels wrong, " << first.str();
    }

    HWND edit_;
    std::vector<int> caret_columns_;
    int body_row_ = 0;
    COLORREF body_off_ = 0;
};

TEST(SkinnedEditCaret, LeavesNoMarkOnTheFrameWhateverPaintsIt) {
    edit_in_parent e(true);
    SetFocus(e.edit());
    pump_pending();
    POINT caret{};
    ASSERT_TRUE(GetCaretPos(&caret));
    ASSERT_EQ(caret.y, 0) << "the caret is not in the frame's inner line: this test would show nothing";
    const std::vector<edit_input> repaints = {
        {"a new text", [](edit_in_parent& e) { SetWindowTextA(e.edit(), "2015年3月8日14时28分"); }},
        {"another new text", [](edit_in_parent& e) { SetWindowTextA(e.edit(), "2015年3月8日14时28分1秒"); }},
        {"a whole repaint", [](edit_in_parent& e) { RedrawWindow(e.edit(), nullptr, nullptr, whole_repaint); }},
        {"the frame first",
         [](edit_in_parent& e) {
             RedrawWindow(e.edit(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ERASENOW);
         }},
        {"the pointer over its border",
         [](edit_in_parent& e) { SendMessageA(e.edit(), WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(61, 61)); }},
        {"the pointer gone", [](edit_in_parent& e) { SendMessageA(e.edit(), WM_MOUSELEAVE, 0, 0); }},
        {"the focus back",
         [](edit_in_parent& e) {
             SetFocus(e.other());
             SetFocus(e.edit());
         }},
        {"another font",
         [](edit_in_parent& e) { SendMessageA(e.edit(), WM_SETFONT, reinterpret_cast<WPARAM>(e.other_font()), TRUE); }},
    };
    caret_watch watch(e);
    for (const edit_input& r : repaints) {
        r.apply(e);
        pump_pending();
        watch.check_with_the_caret_forced_off(r.name);
        watch.check_blinks(3, r.name);
    }
}

}  // namespace
