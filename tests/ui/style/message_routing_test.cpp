#include "ui/style/message_routing.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/hex.h"
#include "ui/style/skin_flags.h"

namespace {

using namespace skin_action;
namespace msg = skin_message;
namespace st = skin_state;

constexpr std::uint32_t key_down = 0x0100;  // a message no table lists
constexpr std::uintptr_t right_button_held = 0x0002;
constexpr std::uintptr_t callers_context = 0x1234;  // a WM_PAINT's wParam: a context to paint into

struct routing_case {
    const char* name;
    std::int32_t kind;
    std::uint32_t state;
    std::uint32_t message;
    std::uintptr_t wparam;
    std::uint32_t action;       // expected
    std::uint32_t state_after;  // expected
    bool request_mouse_leave = false;
    std::int32_t x = 0, y = 0, width = 40, height = 20;
    bool inside_skin_paint = false;
};

void expect_decision(const routing_case& c, const routing_decision& got) {
    EXPECT_EQ(hex(got.action, 6), hex(c.action, 6)) << "action word";
    EXPECT_EQ(hex(got.state, 6), hex(c.state_after, 6)) << "state flags";
    EXPECT_EQ(got.request_mouse_leave, c.request_mouse_leave) << "WM_MOUSELEAVE request";
}

routing_input input_of(const routing_case& c) {
    return {c.state, c.kind, c.message, c.wparam, c.x, c.y, c.width, c.height, c.inside_skin_paint};
}

void run_route_table(const std::vector<routing_case>& table) {
    for (const routing_case& c : table) {
        SCOPED_TRACE(c.name);
        expect_decision(c, route_message(input_of(c)));
    }
}

// The button table holds for push buttons, check boxes and radio buttons alike.
TEST(RouteMessage, ButtonKindsFollowTheButtonTable) {
    const std::uint32_t some = st::focused | st::hot;  // bits the button messages leave alone
    for (std::int32_t kind : {skin_kind::push_button, skin_kind::check_box, skin_kind::radio_button}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        run_route_table({
            {"WM_SETTEXT", kind, some, msg::set_text, 0, default_first | paint, some},
            // The skin begins the paint instead of DefWindowProc, which would only begin and end it.
            {"WM_PAINT", kind, some, msg::paint, 0, begin_paint | paint, some},
            {"WM_PAINT with a context of its caller's", kind, some, msg::paint, callers_context, default_first | paint,
             some},
            {"WM_ERASEBKGND", kind, some, msg::erase_background, 0, own_first, some},
            {"BM_SETCHECK 1 from indeterminate", kind, some | st::indeterminate, msg::button_set_check, 1,
             own_first | paint, some | st::checked},
            {"BM_SETCHECK 2 from checked", kind, some | st::checked, msg::button_set_check, 2, own_first | paint,
             some | st::indeterminate},
            {"BM_SETCHECK 0 clears both", kind, some | st::checked | st::indeterminate, msg::button_set_check, 0,
             own_first | paint, some},
            {"BM_SETCHECK 3 clears both", kind, some | st::checked, msg::button_set_check, 3, own_first | paint, some},
            {"BM_SETSTATE 1", kind, some, msg::button_set_state, 1, own_first | paint, some | st::pressed},
            {"BM_SETSTATE any non-zero", kind, some, msg::button_set_state, 0x100, own_first | paint,
             some | st::pressed},
            {"BM_SETSTATE 0", kind, some | st::pressed, msg::button_set_state, 0, own_first | paint, some},
            {"BM_SETSTYLE default push button", kind, some, msg::button_set_style, 1, own_first | paint,
             some | st::default_button},
            {"BM_SETSTYLE odd type counts as default", kind, some, msg::button_set_style, 3, own_first | paint,
             some | st::default_button},
            {"BM_SETSTYLE push button", kind, some | st::default_button, msg::button_set_style, 0x2000,
             own_first | paint, some},
            {"WM_NCPAINT is other", kind, some, msg::nc_paint, 0, track | own_first, some},
            {"WM_MOUSEMOVE is other", kind, 0, msg::mouse_move, 0, track | own_first, 0},
            {"WM_LBUTTONDOWN is other", kind, 0, msg::left_button_down, 1, track | own_first, 0},
            {"unlisted message", kind, some, key_down, 0, track | own_first, some},
        });
    }
}

TEST(RouteMessage, EditsFollowTheEditTable) {
    const std::int32_t e = skin_kind::edit;
    const std::uint32_t ro = st::read_only;
    run_route_table({
        // The edit draws its text into the context of the paint that the skin begins.
        {"WM_PAINT", e, ro, msg::paint, 0, begin_paint | own_first | paint, ro},
        {"WM_PAINT with a context of its caller's", e, ro, msg::paint, callers_context, own_first | paint, ro},
        {"WM_NCPAINT", e, ro, msg::nc_paint, 1, own_first | paint, ro},
        // The frame is painted once that WM_PAINT is done.
        {"WM_NCPAINT from the BeginPaint of the skin's WM_PAINT", e, ro, msg::nc_paint, 1, own_first, ro, false, 0, 0,
         40, 20, true},
        {"WM_PAINT inside the skin's WM_PAINT", e, ro, msg::paint, 0, begin_paint | own_first | paint, ro, false, 0, 0,
         40, 20, true},
        {"WM_HSCROLL", e, 0, msg::horizontal_scroll, 0, own_first | paint, 0},
        {"WM_VSCROLL", e, 0, msg::vertical_scroll, 0, own_first | paint, 0},
        {"WM_NCMOUSEMOVE entering", e, ro, msg::nc_mouse_move, 0, default_first | paint, ro | st::hot},
        {"WM_NCMOUSEMOVE while hot", e, st::hot, msg::nc_mouse_move, 0, track | own_first, st::hot},
        {"WM_MOUSELEAVE while hot", e, ro | st::hot, msg::mouse_leave, 0, default_first | paint, ro},
        {"WM_MOUSELEAVE while not hot", e, ro, msg::mouse_leave, 0, track | own_first, ro},
        {"WM_SETTEXT is other", e, 0, msg::set_text, 0, track | own_first, 0},
        {"WM_ERASEBKGND is other", e, 0, msg::erase_background, 0, track | own_first, 0},
        {"BM_SETCHECK is other", e, 0, msg::button_set_check, 1, track | own_first, 0},
    });
}

TEST(RouteMessage, GroupBoxesPaintOnlyOnPaintMessages) {
    const std::int32_t g = skin_kind::group_box;
    run_route_table({
        {"WM_PAINT", g, 0, msg::paint, 0, begin_paint | paint, 0},
        {"WM_PAINT with a context of its caller's", g, 0, msg::paint, callers_context, default_first | paint, 0},
        {"WM_NCPAINT", g, st::disabled, msg::nc_paint, 1, default_first | paint, st::disabled},
        // The paint at the end of that WM_PAINT covers what a paint now would show.
        {"WM_NCPAINT from the BeginPaint of the skin's WM_PAINT", g, 0, msg::nc_paint, 1, default_first, 0, false, 0, 0,
         40, 20, true},
        {"WM_SETTEXT is other", g, 0, msg::set_text, 0, track | own_first, 0},
        {"WM_ERASEBKGND is other", g, 0, msg::erase_background, 0, track | own_first, 0},
        {"BM_SETCHECK changes nothing", g, 0, msg::button_set_check, 1, track | own_first, 0},
        {"BM_SETSTATE changes nothing", g, 0, msg::button_set_state, 1, track | own_first, 0},
    });
}

TEST(RouteMessage, ComboBoxesTrackTheLeftButton) {
    const std::int32_t c = skin_kind::combo_box;
    const std::uint32_t drop = st::combo_drop_down;
    run_route_table({
        {"WM_LBUTTONDOWN", c, drop, msg::left_button_down, 1, own_first | paint, drop | st::pressed},
        {"WM_LBUTTONUP", c, drop | st::pressed, msg::left_button_up, 0, own_first | paint, drop},
        {"WM_PAINT", c, drop, msg::paint, 0, own_first | paint, drop},
        {"WM_NCPAINT", c, drop, msg::nc_paint, 0, own_first | paint, drop},
        {"WM_MOUSEMOVE is other", c, drop, msg::mouse_move, 0, track | own_first, drop},
        {"BM_SETSTATE is other", c, drop, msg::button_set_state, 1, track | own_first, drop},
    });
}

TEST(RouteMessage, UpDownsTrackWhichHalfThePointerIsOver) {
    const std::int32_t u = skin_kind::up_down;
    const std::uint32_t first = st::pointer_in_first_half, horz = st::horizontal;
    // Vertical: 21 high, middle row 10 belongs to the first half. Horizontal: 15 wide, middle 7.
    run_route_table({
        {"WM_PAINT", u, 0, msg::paint, 0, default_first | paint, 0},
        {"WM_NCPAINT", u, 0, msg::nc_paint, 0, default_first | paint, 0},
        {"WM_ERASEBKGND returns 1", u, 0, msg::erase_background, 0, return_code | 1, 0},
        {"WM_LBUTTONUP", u, st::pressed | first, msg::left_button_up, 0, own_first | paint, first},
        {"WM_LBUTTONDOWN is other", u, 0, msg::left_button_down, 1, track | own_first, 0},
        {"into the first half", u, 0, msg::mouse_move, 0, track | own_first | paint, first, false, 3, 10, 15, 21},
        {"within the first half", u, first, msg::mouse_move, 0, track, first, false, 3, 0, 15, 21},
        {"into the second half", u, first, msg::mouse_move, 0, track | own_first | paint, 0, false, 3, 11, 15, 21},
        {"within the second half", u, 0, msg::mouse_move, 0, track, 0, false, 3, 20, 15, 21},
        {"horizontal: middle column is first", u, horz, msg::mouse_move, 0, track | own_first | paint, horz | first,
         false, 7, 30, 15, 21},
        {"horizontal: past the middle", u, horz | first, msg::mouse_move, 0, track | own_first | paint, horz, false, 8,
         0, 15, 21},
        {"horizontal: y does not count", u, horz, msg::mouse_move, 0, track, horz, false, 14, 0, 15, 21},
        {"unlisted message", u, 0, key_down, 0, track | own_first, 0},
    });
}

TEST(RouteMessage, OtherKindsOnlyTrack) {
    for (std::int32_t kind : {skin_kind::none, skin_kind::scroll_bar, skin_kind::month_calendar, skin_kind::tab_control,
                              skin_kind::progress_bar, skin_kind::trackbar, skin_kind::combo_list}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        run_route_table({
            {"WM_PAINT", kind, 0, msg::paint, 0, track | own_first, 0},
            {"WM_ERASEBKGND", kind, 0, msg::erase_background, 0, track | own_first, 0},
            {"WM_LBUTTONDOWN", kind, 0, msg::left_button_down, 1, track | own_first, 0},
            {"BM_SETCHECK", kind, 0, msg::button_set_check, 1, track | own_first, 0},
        });
    }
}

TEST(TrackCommonState, FocusEnablingAndMouseEntryAndExit) {
    const std::uint32_t keep = st::checked | st::default_button;  // untouched by every row
    const std::vector<routing_case> table = {
        {"WM_SETFOCUS", 0, keep, msg::set_focus, 0, own_first | paint, keep | st::focused},
        {"WM_KILLFOCUS", 0, keep | st::focused, msg::kill_focus, 0, own_first | paint, keep},
        {"WM_ENABLE TRUE", 0, keep | st::disabled, msg::enable, 1, own_first | paint, keep},
        {"WM_ENABLE FALSE", 0, keep, msg::enable, 0, own_first | paint, keep | st::disabled},
        {"WM_MOUSEMOVE entering", 0, keep, msg::mouse_move, 0, own_first | paint, keep | st::hot, true},
        {"WM_MOUSEMOVE entering, right button held", 0, keep, msg::mouse_move, right_button_held, own_first | paint,
         keep | st::hot, true},
        {"WM_MOUSEMOVE entering, left button held", 0, keep, msg::mouse_move, msg::left_button_held, own_after, keep},
        {"WM_MOUSEMOVE while hot", 0, keep | st::hot, msg::mouse_move, 0, own_after, keep | st::hot},
        {"WM_MOUSELEAVE while hot", 0, keep | st::hot, msg::mouse_leave, 0, own_first | paint, keep},
        {"WM_MOUSELEAVE while not hot", 0, keep, msg::mouse_leave, 0, own_after, keep},
        {"WM_PAINT is other", 0, keep, msg::paint, 0, own_first, keep},
        {"unlisted message", 0, keep | st::hot, key_down, 0, own_first, keep | st::hot},
    };
    for (const routing_case& c : table) {
        SCOPED_TRACE(c.name);
        expect_decision(c, track_common_state(c.state, c.message, c.wparam));
    }
}

// The combined decision that the subclass procedure carries out.
TEST(DecideSkinMessage, AddsTheCommonTrackingOnlyWhenTheRouteAsksForIt) {
    const std::int32_t b = skin_kind::push_button, e = skin_kind::edit, g = skin_kind::group_box,
                       u = skin_kind::up_down;
    const std::vector<routing_case> table = {
        {"button entered", b, 0, msg::mouse_move, 0, track | own_first | paint, st::hot, true},
        {"button moved over while hot: own procedure once", b, st::hot, msg::mouse_move, 0,
         track | own_first | own_after, st::hot},
        {"button entered in a drag", b, 0, msg::mouse_move, msg::left_button_held, track | own_first | own_after, 0},
        {"button left", b, st::hot, msg::mouse_leave, 0, track | own_first | paint, 0},
        {"button focused", b, st::default_button, msg::set_focus, 0, track | own_first | paint,
         st::default_button | st::focused},
        {"button pressed: no tracking", b, st::hot, msg::button_set_state, 1, own_first | paint, st::hot | st::pressed},
        {"edit entered over its border: no tracking", e, 0, msg::nc_mouse_move, 0, default_first | paint, st::hot},
        {"edit left through the client area", e, st::hot, msg::mouse_leave, 0, default_first | paint, 0},
        {"edit entered through the client area", e, 0, msg::mouse_move, 0, track | own_first | paint, st::hot, true},
        {"group box disabled", g, 0, msg::enable, 0, track | own_first | paint, st::disabled},
        {"up-down entered into its second half", u, st::pointer_in_first_half, msg::mouse_move, 0,
         track | own_first | paint, st::hot, true, 0, 15, 10, 20},
        {"up-down moved within a half while hot", u, st::hot, msg::mouse_move, 0, track | own_after, st::hot, false, 0,
         15, 10, 20},
    };
    for (const routing_case& c : table) {
        SCOPED_TRACE(c.name);
        expect_decision(c, decide_skin_message(input_of(c)));
    }
}

TEST(RoutesByClientSize, OnlyAnUpDownsMouseMoves) {
    for (std::int32_t kind = skin_kind::none; kind <= skin_kind::combo_list; ++kind)
        for (std::uint32_t message : {msg::mouse_move, msg::paint, msg::left_button_up, msg::nc_mouse_move, key_down})
            EXPECT_EQ(routes_by_client_size(kind, message), kind == skin_kind::up_down && message == msg::mouse_move)
                << "kind " << kind << ", message " << hex(message);
}

TEST(TakesParentColours, EveryKindButTheEdit) {
    for (std::int32_t kind = skin_kind::none; kind <= skin_kind::combo_list; ++kind)
        EXPECT_EQ(takes_parent_colours(kind), kind != skin_kind::edit) << "kind " << kind;
}

// The skin hides the caret while the frame of an edit that has it is painted, unless the paint
// is one that the skin began itself: BeginPaint hides the caret until EndPaint.
TEST(CaretHiding, AroundEachPaintOfAFocusedEditOutsideThePaintsTheSkinBegins) {
    const std::int32_t b = skin_kind::push_button, e = skin_kind::edit;
    const std::uint32_t f = st::focused, ro = st::read_only;
    struct caret_case {
        const char* name;
        routing_case routing;
        bool hides;
    };
    const caret_case table[] = {
        {"WM_PAINT: hidden by the paint the skin begins", {"", e, f | ro, msg::paint, 0, 0, 0}, false},
        {"WM_PAINT with a context of its caller's", {"", e, f | ro, msg::paint, callers_context, 0, 0}, true},
        {"WM_NCPAINT", {"", e, f | ro, msg::nc_paint, 1, 0, 0}, true},
        {"WM_NCPAINT from the BeginPaint of the skin's WM_PAINT: no paint",
         {"", e, f, msg::nc_paint, 1, 0, 0, false, 0, 0, 40, 20, true},
         false},
        {"WM_SETFOCUS: the caret its own procedure makes", {"", e, 0, msg::set_focus, 0, 0, 0}, true},
        {"WM_KILLFOCUS: its own procedure takes the caret away", {"", e, f, msg::kill_focus, 0, 0, 0}, false},
        {"entered over its border", {"", e, f, msg::nc_mouse_move, 0, 0, 0}, true},
        {"left", {"", e, f | st::hot, msg::mouse_leave, 0, 0, 0}, true},
        {"disabled", {"", e, f, msg::enable, 0, 0, 0}, true},
        {"scrolled", {"", e, f, msg::horizontal_scroll, 0, 0, 0}, true},
        {"WM_SETTEXT: no paint", {"", e, f, msg::set_text, 0, 0, 0}, false},
        {"WM_PAINT with a context, without the focus", {"", e, ro, msg::paint, callers_context, 0, 0}, false},
        {"WM_NCPAINT without the focus", {"", e, 0, msg::nc_paint, 1, 0, 0}, false},
        {"a focused push button's WM_PAINT", {"", b, f, msg::paint, callers_context, 0, 0}, false},
        {"a push button focused", {"", b, 0, msg::set_focus, 0, 0, 0}, false},
    };
    for (const caret_case& c : table) {
        SCOPED_TRACE(c.name);
        const routing_input input = input_of(c.routing);
        EXPECT_EQ(hides_caret_around_paint(input, decide_skin_message(input)), c.hides);
    }
}

}  // namespace
