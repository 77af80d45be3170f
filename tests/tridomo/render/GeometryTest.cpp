// Layout rules that need no device: camera, buffer, bands, captions, lines,
// tic counts and label texts, clip planes, the matrix conventions.
#include <gtest/gtest.h>

#include <cmath>

#include "common/classic/RuntimeError.h"
#include "support/TestSupport.h"
#include "tridomo/render/D3DXMath.h"
#include "tridomo/render/GaugeGeometry.h"

using namespace GaugeGeometry;

namespace {

constexpr float kPi = 3.14159265f;

D3DXVECTOR3 Apply(const D3DXMATRIX& m, float x, float y, float z = 0) { return D3DXVec3TransformCoord({x, y, z}, m); }

int ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

}  // namespace

TEST(Camera, StandsBackForNarrowerViews)
{
    EXPECT_FLOAT_EQ(CameraEye(0, 0, 1.0f).z, -50.0f);
    EXPECT_FLOAT_EQ(CameraEye(0, 0, 1.4142135f).z, -70.710675f);
    EXPECT_EQ(CameraEye(2, -3, 1).x, 2);
    EXPECT_EQ(CameraEye(2, -3, 1).y, -3);
}

TEST(Camera, UprightViewKeepsAxesAndTurnedUpTurnsThePicture)
{
    const D3DXMATRIX upright = D3DXMatrixLookAtLH({0, 0, -50}, {0, 0, 0}, {0, 1, 0});
    const D3DXVECTOR3 p = Apply(upright, 3, 4);
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 4, 1e-5);
    EXPECT_NEAR(p.z, 50, 1e-4);  // depth grows away from the eye
    const D3DXVECTOR3 upsideDown = Apply(D3DXMatrixLookAtLH({0, 0, -50}, {0, 0, 0}, {0, -1, 0}), 3, 4);
    EXPECT_NEAR(upsideDown.x, -3, 1e-5);
    EXPECT_NEAR(upsideDown.y, -4, 1e-5);
    const D3DXVECTOR3 quarter = Apply(D3DXMatrixLookAtLH({0, 0, -50}, {0, 0, 0}, {1, 0, 0}), 0, 1);
    EXPECT_NEAR(quarter.x, -1, 1e-5);  // the gauge's top shows on the left
    EXPECT_NEAR(quarter.y, 0, 1e-5);
}

TEST(Camera, ProjectionMapsPlanesToZeroAndOne)
{
    const D3DXMATRIX p = D3DXMatrixPerspectiveFovLH(kPi / 2, 1, 0.1f, 500);
    EXPECT_NEAR(Apply(p, 0, 0, 0.1f).z, 0, 1e-5);
    EXPECT_NEAR(Apply(p, 0, 0, 500).z, 1, 1e-5);
    EXPECT_NEAR(Apply(p, 10, 0, 10).x, 1, 1e-5);  // 90 degrees: x = z at the edge
}

TEST(Camera, NearPlaneNeverAtOrBehindTheEye)
{
    struct Case {
        float clipMin, clipMax, nearPlane, farPlane;
    };
    // A raw ScaleClipMin of 5 is stored as 5 - 8.28 = -3.28.
    const Case cases[] = {{13.4f, 50, 13.4f, 50}, {-3.28f, 50, 0.1f, 50}, {0, 50, 0.1f, 50}, {20, 10, 20, 20.002f}};
    for (const Case& c : cases) {
        const ClipPlanes planes = ClipPlanesOf(c.clipMin, c.clipMax);
        EXPECT_FLOAT_EQ(planes.nearPlane, c.nearPlane) << c.clipMin;
        EXPECT_NEAR(planes.farPlane, c.farPlane, 1e-3) << c.clipMin;
    }
}

TEST(Transforms, RowVectorOrderAndClockwiseTurns)
{
    // Transform3D turns by -Rz about z: a positive value turns clockwise.
    const D3DXMATRIX turn = D3DXMatrixRotationQuaternion(D3DXQuaternionRotationYawPitchRoll(0, 0, -0.5f));
    const D3DXMATRIX z = D3DXMatrixRotationZ(-0.5f);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(turn(r, c), z(r, c), 1e-6);
    const D3DXVECTOR3 p = Apply(turn, 0, 1);
    EXPECT_NEAR(p.x, std::sin(0.5f), 1e-6);
    EXPECT_NEAR(p.y, std::cos(0.5f), 1e-6);
    // Scale about the origin, turn about the centre, then move.
    const D3DXMATRIX affine =
        D3DXMatrixAffineTransformation(2, {2, 0, 0}, D3DXQuaternionRotationYawPitchRoll(0, 0, -kPi / 2), {10, 0, 0});
    const D3DXVECTOR3 q = Apply(affine, 1, 0);  // 2,0 -> on the centre -> stays -> +10
    EXPECT_NEAR(q.x, 12, 1e-5);
    EXPECT_NEAR(q.y, 0, 1e-5);
    const D3DXVECTOR3 r = Apply(D3DXMatrixMultiply(D3DXMatrixTranslation(1, 0, 0), D3DXMatrixRotationZ(kPi / 2)), 0, 0);
    EXPECT_NEAR(r.x, 0, 1e-6);  // first the move, then the turn
    EXPECT_NEAR(r.y, 1, 1e-6);
}

TEST(BackBuffer, RelativeResolutionTimesRenderSizeHalvesToEven)
{
    struct Case {
        float relative;
        int w, h;
        QSize expected;
    };
    const QSize picture(77, 66);
    const Case cases[] = {
        {2.0f, 250, 250, QSize(500, 500)}, {0.5f, 601, 603, QSize(300, 302)}, {1.5f, 101, 100, QSize(152, 150)},
        {0.0f, 250, 250, picture},         {2.0f, 0, 100, QSize(77, 200)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackBufferSize(c.relative, c.w, c.h, picture), c.expected) << c.relative << " " << c.w;
}

TEST(Bands, SegmentsPerTurnAndStep)
{
    struct Case {
        float arc;
        int segments;
    };
    const float step = BandSegmentStep();
    const Case cases[] = {
        {0, 1},              // equal start and stop
        {kPi / 2, 38},       // 150 / 4 + 1 = 38.5, down
        {6.2831855f, 151},   // one full turn
        {6.3f, 168},         // beyond a turn: taken as 7
        {37.6f * step, 38},  // x = 37.6 gives 38 when built and when rebuilt
        {37.4f * step, 38},
        {1e-6f, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandSegmentCount(c.arc), c.segments) << c.arc;
    EXPECT_NEAR(step, 0.041887902f, 1e-8);
}

TEST(Captions, EdgesFollowAlignmentAndText)
{
    struct Case {
        QString text, align;
        double x;
        QString right;
        float left, rightEdge;
    };
    const float w = 4, q = 1;
    const QString code1 = QString(QChar(1)) + "ALT";
    const Case cases[] = {
        {"ALT", "L", 2, "", 2, 10},         {"ALT", "C", 2, "", -2, 6},
        {"ALT", "R", 2, "10", 2, 10},       {"ALT", "", 2, "", 2, 10},     // anything else is left
        {"-----", "C", 2, "", -5, 9},                                      // 1.5 W wider, centred
        {"A---", "R", 0, "20", 6, 20},      {code1, "C", 2, "", 2, 4.4f},  // 1.4 W narrower, placed as left
        {code1, "R", 2, "7.5", 5.1f, 7.5f}, {"", "C", 3, "", 3, 3},        // no text: no width
    };
    for (const Case& c : cases) {
        const Edges e = CaptionEdges(c.text, c.align, c.x, c.right, q, w);
        EXPECT_NEAR(e.left, c.left, 1e-5) << c.text.toStdString() << " " << c.align.toStdString();
        EXPECT_NEAR(e.right, c.rightEdge, 1e-5) << c.text.toStdString() << " " << c.align.toStdString();
    }
    EXPECT_EQ(ErrorOf([] { CaptionEdges("ALT", "R", 0, "", 1, 4); }), ErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { CaptionEdges("ALT", "C", 0, "x", 1, 4); }), 0);  // only "R" reads it
}

TEST(MapLines, CornersAcrossTheCourse)
{
    const auto up = LineCorners(0, 0, 0, 5, 0, 0.2, 0, 0, 0xFF00FF00u);
    const float expected[4][2] = {{0.1f, 0}, {-0.1f, 0}, {0.1f, 5}, {-0.1f, 5}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(up[static_cast<size_t>(k)].x, expected[k][0], 1e-6);
        EXPECT_NEAR(up[static_cast<size_t>(k)].y, expected[k][1], 1e-6);
        EXPECT_EQ(up[static_cast<size_t>(k)].diffuse, 0xFF00FF00u);
    }
    EXPECT_EQ(up[1].tu, 1);
    EXPECT_EQ(up[2].tv, 1);
    const auto fullTurn = LineCorners(0, 0, 0, 5, 2 * 3.14159265358979, 0.2, 0, 0, 0);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_NEAR(fullTurn[k].x, up[k].x, 1e-6);
    const auto east = LineCorners(0, 0, 5, 0, 3.14159265358979 / 2, 0.2, 1, 2, 0);
    const float east4[4][2] = {{1, 1.9f}, {1, 2.1f}, {6, 1.9f}, {6, 2.1f}};  // moved by the origin (1, 2)
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(east[k].x, east4[k][0], 1e-6);
        EXPECT_NEAR(east[k].y, east4[k][1], 1e-6);
    }
}

TEST(TicRings, CountsOfTicsAndLabels)
{
    const double f = 0.0174532930056254;  // how the element keeps start and stop
    struct Case {
        double start, stop, delta;
        int16_t explicitLabels;
        int tics, labels;
    };
    const Case cases[] = {
        {0, 100, 10, 0, 11, 11}, {40, 400, 40, 0, 10, 10}, {0.2, 0.8, 0.1, 0, 11, 11},  // ends rounded first
        {50, 50, 10, 0, 1, 1},   {100, 0, 10, 0, 11, 11},  {0, 120, 10, 3, 13, 3},
        {0, 100, -10, 0, 1, 1},  // a count at or below 0: one tic
    };
    for (const Case& c : cases) {
        const TicCounts n = CountTics(c.start * f, c.stop * f, c.delta, c.explicitLabels);
        EXPECT_EQ(n.tics, c.tics) << c.start << ".." << c.stop;
        EXPECT_EQ(n.labels, c.labels) << c.start << ".." << c.stop;
    }
    EXPECT_FLOAT_EQ(CountTics(40 * f, 400 * f, 40, 0).start, 40);
    EXPECT_EQ(ErrorOf([&] { CountTics(0, 100 * f, 0, 0); }), ErrDivisionByZero);
    EXPECT_EQ(ErrorOf([&] { CountTics(0, 100000 * f, 1, 0); }), ErrOverflow);
}

TEST(TicRings, LabelTextsBySlot)
{
    RegionalGuard regional('.', ',');
    const double f = 0.0174532930056254;
    clsShapes3D ring;
    ring.SetTicStartValue(0);
    ring.SetTicStopValue(100);
    ring.TicDelta = 10;
    ring.TicFactor = 1;
    const TicCounts n = CountTics(ring.TicStartValue(), ring.TicStopValue(), ring.TicDelta, 0);
    EXPECT_EQ(TicLabelTexts(ring, n, 0),
              (std::vector<QString>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    ring.TicFactor = 0.01f;
    ring.TicDecimals = 1;
    const std::vector<QString> scaled = TicLabelTexts(ring, n, 0);
    EXPECT_EQ(scaled[0], "0");
    EXPECT_EQ(scaled[1], "0.1");
    EXPECT_EQ(scaled[10], "1");
    // A scale that runs back shows the same numbers from the high end.
    const std::vector<QString> back = TicLabelTexts(ring, n, 1);
    EXPECT_EQ(back[0], "1");
    EXPECT_EQ(back[10], "0");
    // Explicit texts keep their order in both directions.
    ring.TicFactor = 0.5f;
    ring.TicLabelRepeat = 1;
    ring.SetTicLabels(3);
    ring.SetLabelValue(Variant::FromInteger(0), "N");
    ring.SetLabelValue(Variant::FromInteger(1), "100");
    ring.SetLabelValue(Variant::FromInteger(2), "-5");
    const TicCounts three = CountTics(0, 120 * f, 10, 3);
    const std::vector<QString> named = TicLabelTexts(ring, three, 1);
    EXPECT_EQ(named, (std::vector<QString>{"N", "50.0", "-2.5"}));
}
