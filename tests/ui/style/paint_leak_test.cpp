// Painting and switching the skin must give back every GDI object it makes.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/gdi_objects.h"
#include "tests/ui/style/paint_fixture.h"
#include "ui/style/painters.h"
#include "ui/style/skin.h"

namespace {

int live_objects() {
    const std::optional<int> count = live_gdi_objects();
    if (!count) ADD_FAILURE() << "cannot count GDI objects";
    return count.value_or(-1);
}

TEST(PaintLeaks, CounterSeesObjectsComeAndGo) {
    const int before = live_objects();
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < 25; ++i) brushes.push_back(CreateSolidBrush(RGB(i, 2 * i, 3 * i)));
    EXPECT_EQ(live_objects(), before + 25);
    for (HBRUSH brush : brushes) DeleteObject(brush);
    EXPECT_EQ(live_objects(), before);
}

const painter_case painters[] = {
    {"push button", "BUTTON", "确定", BS_PUSHBUTTON, 0, skin_kind::push_button, paint_push_button},
    {"check box", "BUTTON", "关机", BS_AUTOCHECKBOX | BS_VCENTER | BS_LEFT, 0, skin_kind::check_box, paint_check_box},
    {"edit frame", "EDIT", "12:00", 0, WS_EX_CLIENTEDGE, skin_kind::edit, paint_edit_frame},
    {"group box with caption", "BUTTON", "设置", BS_GROUPBOX | BS_CENTER, 0, skin_kind::group_box, paint_group_box},
    {"group box without caption", "BUTTON", "", BS_GROUPBOX, 0, skin_kind::group_box, paint_group_box},
};

// Every state bit that changes what a painter makes (pens, brushes, fonts, focus rectangles).
const std::uint32_t states[] = {
    0,
    skin_state::hot | skin_state::focused,
    skin_state::pressed | skin_state::checked,
    skin_state::indeterminate | skin_state::default_button,
    skin_state::disabled | skin_state::checked | skin_state::read_only,
    skin_state::up_down_left | skin_state::up_down_right,
};

TEST(PaintLeaks, ThousandsOfPaintsLeaveTheCountAlone) {
    set_skin_style_number(3);
    for (const painter_case& p : painters) {
        control_host host(p.class_name, p.text, p.style, 120, 30, p.extended_style);
        for (std::uint32_t state : states) {  // first use: let GDI set up its caches
            skinned_control record = host.record(p.kind, state);
            p.paint(record);
        }
        const int before = live_objects();
        for (int round = 0; round < 1000; ++round)
            for (std::uint32_t state : states) {
                skinned_control record = host.record(p.kind, state);
                p.paint(record);
            }
        EXPECT_EQ(live_objects(), before) << p.name << ": GDI objects after 6000 paints";
    }
}

// A painter that cannot get its surface returns at once (offscreen_test: a window that has gone
// has no window context, one too large gets no bitmap); what it got by then goes back.
TEST(PaintLeaks, PaintersThatCannotPaintGiveBackWhatTheyGot) {
    const HWND gone = destroyed_window();
    for (const painter_case& p : painters) {
        control_host huge(p.class_name, p.text, p.style, 30000, 30000, p.extended_style);
        auto paint_both = [&] {
            for (HWND window : {gone, huge.control()}) {
                skinned_control record = huge.record(p.kind, skin_state::focused | skin_state::checked);
                record.window = window;
                p.paint(record);
            }
        };
        paint_both();
        const int before = live_objects();
        for (int round = 0; round < 1000; ++round) paint_both();
        EXPECT_EQ(live_objects(), before) << p.name << ": GDI objects after 2000 paints that could not be made";
    }
}

// One record painted again and again, as the skin paints a control: the first paint makes the
// control's surface, later ones make nothing, a new size replaces the bitmap, and the record gives
// everything back when it goes.
TEST(PaintLeaks, AControlsKeptSurfaceIsMadeOnceAndGivenBack) {
    set_skin_style_number(3);
    for (const painter_case& p : painters) {
        control_host host(p.class_name, p.text, p.style, 120, 30, p.extended_style);
        const int before = live_objects();
        {
            skinned_control record = host.record(p.kind, 0);
            p.paint(record);
            const int kept = live_objects();
            EXPECT_GT(kept, before) << p.name << ": the first paint kept no surface";
            for (int round = 0; round < 1000; ++round)
                for (std::uint32_t state : states) {
                    record.state = state;
                    p.paint(record);
                }
            EXPECT_EQ(live_objects(), kept) << p.name << ": GDI objects after 6000 paints on one record";
            SetWindowPos(host.control(), nullptr, 0, 0, 150, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            for (int round = 0; round < 100; ++round) p.paint(record);
            EXPECT_EQ(live_objects(), kept) << p.name << ": GDI objects after a new size";
        }
        EXPECT_EQ(live_objects(), before) << p.name << ": GDI objects after the record went";
    }
}

// The skin's records: a control that goes takes its kept surface with it.
TEST(PaintLeaks, ASkinnedControlThatGoesGivesBackItsSurface) {
    set_visual_style(3);
    auto come_and_go = [] {
        for (const painter_case& p : painters) {
            const control_host host(p.class_name, p.text, p.style, 120, 30, p.extended_style);
            ASSERT_NE(find_skinned_control(host.control()), nullptr) << p.name << ": not skinned";
            host.settle();
        }
    };
    come_and_go();  // first use: let GDI set up its caches
    const int before = live_objects();
    for (int round = 0; round < 50; ++round) come_and_go();
    EXPECT_EQ(live_objects(), before) << "GDI objects after 250 skinned controls came and went";
    set_visual_style(0);
}

TEST(PaintLeaks, SwitchingTheSkinOffAndOnLeavesTheCountAlone) {
    std::vector<std::unique_ptr<control_host>> hosts;
    for (const painter_case& p : painters)
        hosts.push_back(std::make_unique<control_host>(p.class_name, p.text, p.style, 120, 30, p.extended_style));
    HWND button = hosts.front()->control();

    set_visual_style(3);
    hosts.front()->settle();
    // The skin really painted: the button's frame line is the silver frame colour.
    EXPECT_EQ(hex_colour(capture_window(button).at(1, 15)), hex_colour(0x743C00)) << "the skin did not paint";
    set_visual_style(0);
    hosts.front()->settle();

    const int before = live_objects();
    for (int round = 0; round < 300; ++round) {
        set_visual_style(round % 3 + 1);
        hosts.front()->settle();
        set_visual_style(0);
        hosts.front()->settle();
    }
    EXPECT_EQ(live_objects(), before) << "GDI objects after switching the skin 300 times";
    EXPECT_NE(hex_colour(capture_window(button).at(1, 15)), hex_colour(0x743C00)) << "the skin is still on";
}

}  // namespace
