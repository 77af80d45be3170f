// Which parts of a picture a gauge draws: a table of pictures, each with the
// rectangles of the 32 x 32 grid it is drawn as and the rectangle it covers.
#include <gtest/gtest.h>
#include <QImage>
#include <QRect>
#include <functional>
#include <string>
#include <vector>

#include "tridomo/render/gl/PictureParts.h"

namespace gldevice {

// Cells as the table writes them.
void PrintTo(const PictureParts::Cells& c, std::ostream* os)
{
    *os << "{" << c.u0 << "," << c.v0 << "," << c.u1 << "," << c.v1 << "}";
}

}  // namespace gldevice

namespace {

using gldevice::PictureParts;
using Cells = PictureParts::Cells;

// A premultiplied RGBA picture, clear but for the opaque white rectangles.
QImage Picture(int side, const std::vector<QRect>& opaque)
{
    QImage image(side, side, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    for (const QRect& r : opaque)
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                image.setPixel(x, y, 0xFFFFFFFFu);
    return image;
}

struct Case {
    const char* name;
    int side;
    std::vector<QRect> opaque;
    bool split;
    bool within;
    std::vector<Cells> kept;
    Cells cover;
};

const Case kCases[] = {
    // Tic and band textures: too small to gain anything, drawn whole.
    {"TicTexture", 16, {QRect(0, 0, 16, 16)}, false, false, {}, {0, 0, 0, 0}},
    // A text's texture: drawn whole within the bounds of its letters.
    {"ClearText", 64, {}, true, false, {}, {0, 0, 0, 0}},
    // One texel at (10, 20), cells of 2 texels: the cells that linear
    // filtering reaches it from, the margin of two texels included.
    {"OneLetter", 64, {QRect(10, 20, 1, 1)}, true, true, {{4, 9, 7, 12}}, {0, 0, 0, 0}},
    {"FullText", 64, {QRect(0, 0, 64, 64)}, false, false, {{0, 0, 32, 32}}, {0, 0, 0, 0}},
    // Large pictures, cells of 8 texels.
    {"ClearPicture", 256, {}, true, false, {}, {0, 0, 0, 0}},
    {"OpaqueFace", 256, {QRect(0, 0, 256, 256)}, false, false, {}, {0, 0, 32, 32}},
    // A frame ring 32 texels wide: the four sides around the clear inside;
    // it covers its top side (the first of its largest opaque rectangles).
    {"FrameRing",
     256,
     {QRect(0, 0, 256, 32), QRect(0, 224, 256, 32), QRect(0, 32, 32, 192), QRect(224, 32, 32, 192)},
     true,
     false,
     {{0, 0, 32, 5}, {0, 5, 5, 27}, {27, 5, 32, 27}, {0, 27, 32, 32}},
     {0, 0, 32, 3}},
    // Two small marks in opposite corners: their cells, not the bounds
    // around a hole.
    {"TwoCorners",
     256,
     {QRect(0, 0, 16, 16), QRect(240, 240, 16, 16)},
     true,
     false,
     {{0, 0, 3, 3}, {29, 29, 32, 32}},
     {0, 0, 1, 1}},
};

class PicturePartsOf : public ::testing::TestWithParam<Case> {};

TEST_P(PicturePartsOf, DrawsOnlyWhatHoldsSomethingAndKnowsWhatItCovers)
{
    const Case& c = GetParam();
    const PictureParts parts = PictureParts::Of(Picture(c.side, c.opaque));
    EXPECT_EQ(parts.Split(), c.split);
    EXPECT_EQ(parts.Within(), c.within);
    EXPECT_EQ(parts.Kept(), c.kept);
    EXPECT_EQ(parts.Cover(), c.cover);
}

INSTANTIATE_TEST_SUITE_P(Pictures, PicturePartsOf, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// A texel that holds colour at zero alpha still holds something: under
// premultiplied blending it adds its colour.
TEST(PictureParts, ColourWithoutAlphaIsNotClear)
{
    QImage image(64, 64, QImage::Format_RGBA8888_Premultiplied);
    image.fill(Qt::transparent);
    image.setPixel(10, 20, 0x00280000u);  // red 40, alpha 0
    const PictureParts parts = PictureParts::Of(image);
    ASSERT_EQ(parts.Kept().size(), 1u);
    EXPECT_EQ(parts.Kept().front(), (Cells{4, 9, 7, 12}));
}

}  // namespace
