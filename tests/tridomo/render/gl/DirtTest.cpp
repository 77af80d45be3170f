// The dirt of a gauge's buffer (the few rectangles a frame changed), the
// pixels a draw can reach and the part of a rectangle outside an opaque
// cover.
#include <gtest/gtest.h>
#include <QRect>
#include <ostream>
#include <string>
#include <vector>

#include "tridomo/render/D3DXMath.h"
#include "tridomo/render/gl/Dirt.h"
#include "tridomo/render/gl/FrameCommands.h"

// Rectangles as the tables write them.
static void PrintTo(const QRect& r, std::ostream* os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}

namespace {

using gldevice::Dirt;

struct DirtCase {
    const char* name;
    std::vector<QRect> added;
    std::vector<QRect> rects;
};

const DirtCase kDirtCases[] = {
    {"NothingForAnEmptyRectangle", {QRect()}, {}},
    {"FarApartStayApart", {QRect(0, 0, 10, 10), QRect(40, 0, 10, 10)}, {QRect(0, 0, 10, 10), QRect(40, 0, 10, 10)}},
    // Fewer than 16 pixels between them: one draw for both.
    {"FifteenBetweenBecomeOne", {QRect(0, 0, 10, 10), QRect(25, 0, 10, 10)}, {QRect(0, 0, 35, 10)}},
    {"SixteenBetweenStayApart",
     {QRect(0, 0, 10, 10), QRect(26, 0, 10, 10)},
     {QRect(0, 0, 10, 10), QRect(26, 0, 10, 10)}},
    // A rectangle between two far ones joins them, and what it grew into
    // joins again.
    {"ABridgeJoinsAll", {QRect(0, 0, 10, 10), QRect(60, 0, 10, 10), QRect(25, 0, 20, 10)}, {QRect(0, 0, 70, 10)}},
    // More than six: their bounds, one draw.
    {"ManyBecomeTheirBounds",
     {QRect(0, 0, 4, 4), QRect(100, 0, 4, 4), QRect(200, 0, 4, 4), QRect(300, 0, 4, 4), QRect(400, 0, 4, 4),
      QRect(500, 0, 4, 4), QRect(600, 300, 4, 4)},
     {QRect(0, 0, 604, 304)}},
};

class DirtAdd : public ::testing::TestWithParam<DirtCase> {};

TEST_P(DirtAdd, HoldsEveryPixelInAFewRectangles)
{
    Dirt dirt;
    for (const QRect& r : GetParam().added)
        dirt.Add(r);
    EXPECT_EQ(dirt.Rects(), GetParam().rects);
    dirt.Clear();
    EXPECT_TRUE(dirt.Rects().empty());
}

INSTANTIATE_TEST_SUITE_P(Rectangles, DirtAdd, ::testing::ValuesIn(kDirtCases),
                         [](const ::testing::TestParamInfo<DirtCase>& row) { return std::string(row.param.name); });

struct TouchedCase {
    const char* name;
    float x0, y0, x1, y1;  // a quad's corners, straight in clip space
    QRect touched;         // in a 100 x 100 buffer
};

const TouchedCase kTouchedCases[] = {
    // Two pixels more all round; drawn upside down.
    {"InsideReachesTwoPixelsMore", -0.5f, -0.5f, 0.5f, 0.2f, QRect(QPoint(23, 37), QPoint(76, 76))},
    {"WithinAPixelBeyondASideReachesItsEdge", 1.01f, -0.5f, 1.5f, 0.5f, QRect(QPoint(98, 23), QPoint(99, 76))},
    // A heading tape's figure beyond its window covers no pixel's middle.
    {"BeyondTheRightReachesNothing", 1.03f, -0.5f, 1.5f, 0.5f, QRect()},
    {"BeyondTheLeftReachesNothing", -1.5f, -0.5f, -1.03f, 0.5f, QRect()},
    {"BeyondTheTopReachesNothing", -0.5f, 1.03f, 0.5f, 1.5f, QRect()},
    {"BeyondTheBottomReachesNothing", -0.5f, -1.5f, 0.5f, -1.03f, QRect()},
    {"OverTheWholeBufferReachesAll", -3.0f, -3.0f, 3.0f, 3.0f, QRect(0, 0, 100, 100)},
};

class Touched : public ::testing::TestWithParam<TouchedCase> {};

TEST_P(Touched, IsThePixelsADrawCanChange)
{
    const TouchedCase& row = GetParam();
    GaugeVertex quad[4];
    const float xs[4] = {row.x0, row.x1, row.x0, row.x1}, ys[4] = {row.y1, row.y1, row.y0, row.y0};
    for (int i = 0; i < 4; ++i)
        quad[i].x = xs[i], quad[i].y = ys[i], quad[i].z = 0.5f;
    gldevice::FrameCommand c;
    c.matrix = D3DXMatrixIdentity();
    c.count = 4;
    EXPECT_EQ(gldevice::Touched(c, quad, QSize(100, 100)), row.touched);
}

INSTANTIATE_TEST_SUITE_P(Quads, Touched, ::testing::ValuesIn(kTouchedCases),
                         [](const ::testing::TestParamInfo<TouchedCase>& row) { return std::string(row.param.name); });

struct OutsideCase {
    const char* name;
    QRect r, cut, outside;
};

const OutsideCase kOutsideCases[] = {
    {"ApartStaysWhole", QRect(0, 0, 10, 10), QRect(20, 0, 5, 5), QRect(0, 0, 10, 10)},
    {"CutAcrossTheTop", QRect(0, 0, 10, 10), QRect(-5, -5, 20, 8), QRect(0, 3, 10, 7)},
    {"CutAcrossTheBottom", QRect(0, 0, 10, 10), QRect(0, 6, 10, 10), QRect(0, 0, 10, 6)},
    {"CutDownTheLeft", QRect(0, 0, 10, 10), QRect(0, 0, 4, 10), QRect(4, 0, 6, 10)},
    {"CutDownTheRight", QRect(0, 0, 10, 10), QRect(7, -1, 5, 12), QRect(0, 0, 7, 10)},
    // What is left would not be a rectangle: all of it is drawn.
    {"CutInTheMiddleLeavesItWhole", QRect(0, 0, 10, 10), QRect(3, 3, 4, 4), QRect(0, 0, 10, 10)},
    {"CutInOneCornerLeavesItWhole", QRect(0, 0, 10, 10), QRect(5, 5, 10, 10), QRect(0, 0, 10, 10)},
};

class Outside : public ::testing::TestWithParam<OutsideCase> {};

TEST_P(Outside, IsWhatOfARectangleAnOpaqueCoverLeaves)
{
    EXPECT_EQ(gldevice::Outside(GetParam().r, GetParam().cut), GetParam().outside);
}

TEST(Outside, ACoverOverAllLeavesNothing)
{
    EXPECT_TRUE(gldevice::Outside(QRect(0, 0, 10, 10), QRect(-1, -1, 12, 12)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cuts, Outside, ::testing::ValuesIn(kOutsideCases),
                         [](const ::testing::TestParamInfo<OutsideCase>& row) { return std::string(row.param.name); });

}  // namespace
