// The offscreen surface the painters draw on: the whole window, frame included, starting as the
// window's picture only when asked, and reaching the window (or the context it is lent) only
// through copy_to_window.
#include <gtest/gtest.h>

#include <algorithm>

#include "services/win32_handles.h"
#include "tests/ui/style/paint_fixture.h"
#include "ui/style/offscreen.h"

namespace {

constexpr COLORREF marker = RGB(0x12, 0xAB, 0x5C);

window_pixels surface_pixels(const offscreen_surface& surface) {
    return read_pixels(surface.dc(), {0, 0, surface.width(), surface.height()});
}

void fill_surface(const offscreen_surface& surface, COLORREF colour) {
    const RECT all{0, 0, surface.width(), surface.height()};
    FillRect(surface.dc(), &all, solid_brush(colour).get());
}

// A sunken edit: a frame outside its client area, and text of its own inside.
class OffscreenSurface : public ::testing::Test {
protected:
    control_host host_{"EDIT", "12:34:56", 0, 120, 26, WS_EX_CLIENTEDGE};
    HWND window() const { return host_.control(); }
};

TEST_F(OffscreenSurface, CoversTheWholeWindowWithATransparentBackgroundMode) {
    RECT frame{}, client{};
    GetWindowRect(window(), &frame);
    GetClientRect(window(), &client);
    ASSERT_GT(frame.right - frame.left, client.right) << "the edit has no frame";
    const offscreen_surface surface(window(), offscreen_surface::blank);
    ASSERT_NE(surface.dc(), nullptr);
    EXPECT_EQ(surface.width(), frame.right - frame.left);
    EXPECT_EQ(surface.height(), frame.bottom - frame.top);
    EXPECT_EQ(GetBkMode(surface.dc()), TRANSPARENT);
}

TEST_F(OffscreenSurface, StartsAsTheWindowsPictureOnlyWhenAsked) {
    const window_pixels on_screen = capture_window(window());
    const offscreen_surface copied(window(), offscreen_surface::copy_of_window);
    ASSERT_NE(copied.dc(), nullptr);
    EXPECT_EQ(surface_pixels(copied).pixels, on_screen.pixels) << "the copy is not the window's picture";
    const offscreen_surface blank(window(), offscreen_surface::blank);
    ASSERT_NE(blank.dc(), nullptr);
    EXPECT_NE(surface_pixels(blank).pixels, on_screen.pixels) << "a blank surface took the window's picture";
}

TEST_F(OffscreenSurface, ReachesTheWindowOnlyThroughCopyToWindow) {
    const window_pixels before = capture_window(window());
    for (const auto start : {offscreen_surface::blank, offscreen_surface::copy_of_window}) {
        const offscreen_surface dropped(window(), start);
        ASSERT_NE(dropped.dc(), nullptr);
        fill_surface(dropped, marker);
    }
    EXPECT_EQ(capture_window(window()).pixels, before.pixels) << "a surface that was not copied changed the window";

    {
        const offscreen_surface surface(window(), offscreen_surface::copy_of_window);
        ASSERT_NE(surface.dc(), nullptr);
        fill_surface(surface, marker);
        surface.copy_to_window();
    }
    const window_pixels after = capture_window(window());
    EXPECT_EQ(std::count(after.pixels.begin(), after.pixels.end(), marker), static_cast<long>(after.pixels.size()))
        << "the copy did not cover the whole window, frame included";
}

// A control's kept surface: every paint on it starts as a new surface would, whatever the paint
// before left on it, and it follows the window's size.
TEST_F(OffscreenSurface, AKeptSurfaceStartsEachPaintAsANewOneAndFollowsTheWindowsSize) {
    kept_surface kept;
    const window_pixels on_screen = capture_window(window());
    window_pixels new_blank;
    {
        const offscreen_surface fresh(window(), offscreen_surface::blank);
        ASSERT_NE(fresh.dc(), nullptr);
        new_blank = surface_pixels(fresh);
    }
    {
        const offscreen_surface first(window(), offscreen_surface::blank, kept);
        ASSERT_NE(first.dc(), nullptr);
        EXPECT_EQ(surface_pixels(first).pixels, new_blank.pixels) << "the first paint on a kept surface";
        fill_surface(first, marker);
    }
    {
        const offscreen_surface again(window(), offscreen_surface::blank, kept);
        ASSERT_NE(again.dc(), nullptr);
        EXPECT_EQ(surface_pixels(again).pixels, new_blank.pixels) << "a blank paint showed the last paint's picture";
        fill_surface(again, marker);
    }
    {
        const offscreen_surface copied(window(), offscreen_surface::copy_of_window, kept);
        ASSERT_NE(copied.dc(), nullptr);
        EXPECT_EQ(surface_pixels(copied).pixels, on_screen.pixels) << "a copy on a kept surface";
        EXPECT_EQ(GetBkMode(copied.dc()), TRANSPARENT);
    }
    EXPECT_EQ(capture_window(window()).pixels, on_screen.pixels) << "paints that were not copied changed the window";

    SetWindowPos(window(), nullptr, 0, 0, 90, 40, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT frame{};
    GetWindowRect(window(), &frame);
    ASSERT_EQ(frame.right - frame.left, 90);
    const offscreen_surface resized(window(), offscreen_surface::blank, kept);
    ASSERT_NE(resized.dc(), nullptr);
    EXPECT_EQ(resized.width(), 90);
    EXPECT_EQ(resized.height(), 40);
    fill_surface(resized, marker);
    resized.copy_to_window();
    const window_pixels after = capture_window(window());
    EXPECT_EQ(std::count(after.pixels.begin(), after.pixels.end(), marker), static_cast<long>(after.pixels.size()))
        << "the resized surface did not cover the whole window";
}

// Lent a context (a paint's, which reaches all of a window without a frame), a surface reads the
// window's picture from it and copies onto it, and so does the kept surface when it shows its
// picture again: the window's own context is left alone.
TEST(OffscreenSurfaceOnALentContext, ReadsFromAndCopiesOntoThatContext) {
    const control_host frameless("BUTTON", "", BS_PUSHBUTTON, 60, 20);
    const HWND window = frameless.control();
    const window_pixels on_screen = capture_window(window);
    pixel_canvas lent(60, 20);
    const RECT all{0, 0, 60, 20};
    FillRect(lent.dc(), &all, solid_brush(marker).get());
    constexpr COLORREF painted = RGB(0x70, 0x21, 0xC4);
    kept_surface kept;
    {
        const offscreen_surface surface(window, offscreen_surface::copy_of_window, kept, lent.dc());
        ASSERT_NE(surface.dc(), nullptr);
        const window_pixels copied_in = surface_pixels(surface);
        EXPECT_EQ(std::count(copied_in.pixels.begin(), copied_in.pixels.end(), marker),
                  static_cast<long>(copied_in.pixels.size()))
            << "the picture was not read from the lent context";
        fill_surface(surface, painted);
        surface.copy_to_window();
    }
    window_pixels shown = lent.pixels();
    EXPECT_EQ(std::count(shown.pixels.begin(), shown.pixels.end(), painted), static_cast<long>(shown.pixels.size()))
        << "the picture was not copied onto the lent context";

    pixel_canvas shown_again(60, 20);
    ASSERT_TRUE(kept.show(window, shown_again.dc()));
    shown = shown_again.pixels();
    EXPECT_EQ(std::count(shown.pixels.begin(), shown.pixels.end(), painted), static_cast<long>(shown.pixels.size()))
        << "the kept picture was not shown on the lent context";
    EXPECT_EQ(capture_window(window).pixels, on_screen.pixels) << "the window's own context was drawn on";
}

// A window that has gone has no window context; one too large for a bitmap gets none.
TEST(OffscreenSurfaceThatCannotBeMade, HasNoContext) {
    EXPECT_EQ(offscreen_surface(destroyed_window(), offscreen_surface::copy_of_window).dc(), nullptr)
        << "a window that has gone";
    const control_host huge("BUTTON", "", BS_PUSHBUTTON, 30000, 30000);
    EXPECT_EQ(offscreen_surface(huge.control(), offscreen_surface::blank).dc(), nullptr) << "a window of 30000 x 30000";
    kept_surface kept;
    {
        const control_host small("BUTTON", "", BS_PUSHBUTTON, 40, 20);
        EXPECT_NE(offscreen_surface(small.control(), offscreen_surface::blank, kept).dc(), nullptr);
    }
    EXPECT_EQ(offscreen_surface(huge.control(), offscreen_surface::blank, kept).dc(), nullptr)
        << "a kept surface grown to 30000 x 30000";
    EXPECT_EQ(offscreen_surface(destroyed_window(), offscreen_surface::blank, kept).dc(), nullptr)
        << "a kept surface for a window that has gone";
}

}  // namespace
