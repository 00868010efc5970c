#include "ui/controls/picture_fit.h"

#include <gtest/gtest.h>

namespace {

struct fit_case {
    const char* what;
    int mode, cw, ch, pw, ph;
    picture_placement expected;
};

class PictureFit : public testing::TestWithParam<fit_case> {};

TEST_P(PictureFit, PlacesThePicture) {
    const fit_case& c = GetParam();
    const picture_placement got = place_picture(c.mode, c.cw, c.ch, c.pw, c.ph);
    EXPECT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_EQ(got.y, c.expected.y) << c.what;
    EXPECT_EQ(got.width, c.expected.width) << c.what;
    EXPECT_EQ(got.height, c.expected.height) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, PictureFit,
    testing::Values(
        fit_case{"mode 0 keeps a large picture's size at the top left", 0, 120, 64, 519, 300, {0, 0, 519, 300}},
        fit_case{"mode 0 keeps a small picture's size", 0, 120, 64, 60, 30, {0, 0, 60, 30}},
        fit_case{"mode 1 stretches a small picture over the box", 1, 120, 64, 60, 30, {0, 0, 120, 64}},
        fit_case{"mode 1 squeezes a large picture into the box", 1, 120, 64, 519, 300, {0, 0, 120, 64}},
        fit_case{"fit: the window's picture shrinks to the box height", 2, 120, 64, 519, 300, {5, 0, 110, 64}},
        fit_case{"fit: a smaller picture is centred unscaled", 2, 120, 64, 60, 30, {30, 17, 60, 30}},
        fit_case{"fit: the same size fills the box", 2, 120, 64, 120, 64, {0, 0, 120, 64}},
        fit_case{"fit: a wide picture shrinks to the box width", 2, 100, 100, 400, 100, {0, 37, 100, 25}},
        // Only the width is too large: the picture is first centred vertically in its own
        // height, then its shrunk height is centred in that, each half truncated on its own.
        fit_case{"fit: narrow box, short picture", 2, 100, 65, 200, 30, {0, 24, 100, 15}},
        fit_case{"fit: low box, narrow picture", 2, 65, 100, 30, 200, {24, 0, 15, 100}},
        fit_case{"fit: scales truncate toward zero", 2, 120, 64, 7, 100, {57, 0, 4, 64}},
        fit_case{"an unknown mode places as mode 0", 7, 120, 64, 60, 30, {0, 0, 60, 30}},
        fit_case{"a picture without pixels draws nothing", 2, 120, 64, 0, 0, {0, 0, 0, 0}}));

}  // namespace
