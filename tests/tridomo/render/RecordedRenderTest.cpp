// What the renderer asks of the device: order, layers, transforms,
// rebuilds, failures; on the recording device.
#include <QFile>
#include <array>
#include <cmath>

#include "RenderTestSupport.h"
#include "common/classic/RuntimeError.h"
#include "common/log/Log.h"
#include "tridomo/render/GaugeRenderer.h"

namespace {

D3DXVECTOR3 Apply(const D3DXMATRIX& m, float x, float y) { return D3DXVec3TransformCoord({x, y, 0}, m); }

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

TEST_F(RecordedGauge, OneLayerDrawsTheKindsInTheirOrder)
{
    Load("ASI2");
    const QStringList drawn = RenderOnce();
    EXPECT_EQ(drawn, (QStringList{"Back 0", "Annular 0", "Annular 1", "TicLabel 1", "Tic 0", "Tic 1", "Caption 0",
                                  "Caption 1", "Frame 0", "Bug 0", "Readout 0", "Needle 0", "Hub 0"}));
    const QStringList& calls = device->Calls();
    EXPECT_EQ(calls.first(), "Clear ff000000");
    EXPECT_EQ(calls[1], "BeginScene");
    EXPECT_EQ(calls[calls.size() - 2], "EndScene");
    EXPECT_EQ(calls.last(), "Present");
    // Textures: the pictures, the shared tic picture, one text per label.
    EXPECT_TRUE(FirstDraw("Back", 0)->texture.endsWith("ASI_A_LCD/face.png"));
    EXPECT_TRUE(FirstDraw("Tic", 0)->texture.endsWith("Generic/tic.png"));
    EXPECT_TRUE(FirstDraw("Annular", 0)->texture.endsWith("Generic/ann.png"));
    EXPECT_EQ(FirstDraw("TicLabel", 1)->texture, "text:40");
    EXPECT_TRUE(FirstDraw("Needle", 0)->texture.endsWith("needle.png"));
    EXPECT_EQ(FirstDraw("Hub", 0)->texture, "");
    // A second frame with nothing flagged makes no texture.
    const int made = device->TexturesCreated();
    RenderOnce();
    EXPECT_EQ(device->TexturesCreated(), made);
}

TEST_F(RecordedGauge, LayersOrderWholeScales)
{
    Load("ASI2");
    g->SetScales(2);
    g->SetScaleID(1);
    g->SetScaleON(true);
    g->SetScaleMinValue(0);
    g->SetScaleMaxValue(100);
    g->SetScaleStopAngle(3);
    g->SetScaleRelSize(1);
    g->SetScaleDrawOrder(0);
    g->SetScaleID(0);
    g->SetScaleDrawOrder(1);
    g->SetAnnularID(1);
    g->SetAnnularScaleID(1);
    g->InitScale();
    device->Reset();
    g->Render();
    // Pass 0: the back picture and scale 1 (annular 1), captions (layer 0);
    // pass 1: scale 0 in front, the frame in the last pass.
    EXPECT_EQ(device->DrawnElements(LastScene()),
              (QStringList{"Back 0", "Annular 1", "Caption 0", "Caption 1", "Annular 0", "TicLabel 1", "Tic 0", "Tic 1",
                           "Frame 0", "Bug 0", "Readout 0", "Needle 0", "Hub 0"}));
    g->SetScaleID(0);
    g->SetScaleON(false);
    EXPECT_EQ(RenderOnce(), (QStringList{"Back 0", "Annular 1", "Caption 0", "Caption 1", "Frame 0"}));
}

TEST_F(RecordedGauge, BlankGaugeRebuildsButDrawsNothing)
{
    Load("ASI2");
    g->SetBlackGaugeEnabled(1);
    g->SetRenderBlank(1);
    g->SetCaptionID(0);
    g->SetCaption("BLANK");
    EXPECT_TRUE(RenderOnce().isEmpty());
    EXPECT_EQ(device->TexturesCreated(), 1);
    EXPECT_FALSE(g->CaptionFlag());
    EXPECT_EQ(device->Calls(), (QStringList{"Clear ff000000", "BeginScene", "EndScene", "Present"}));
}

TEST_F(RecordedGauge, NeedleTurnsClockwiseWithItsValue)
{
    RegionalGuard regional('.', ',');
    Load("ASI2");
    g->SetNeedleID(0);
    g->SetNeedleValue(40);  // the scale's start: 15 degrees from the top
    RenderOnce();
    const D3DXMATRIX& world = FirstDraw("Needle", 0)->world;
    const D3DXVECTOR3 tip = Apply(world, 0, 10);
    const double expected = 0.261799387799;
    EXPECT_NEAR(tip.x, 10 * std::sin(expected), 1e-3);
    EXPECT_NEAR(tip.y, 10 * std::cos(expected), 1e-3);
    // The readout remade its text from the value the host set.
    EXPECT_EQ(FirstDraw("Readout", 0)->texture, "text:40.0");
}

// A readout or caption given the text it shows already keeps its texture, so
// the frame is the one before it; a new text is a new one, unless the gauge
// drew that text a short while ago.
TEST_F(RecordedGauge, ATextSetAgainAsItIsKeepsItsTexture)
{
    RegionalGuard regional('.', ',');
    Load("ASI2");
    const struct {
        const char* what;
        std::function<void()> set;
        int made;  // textures made by the frame
    } cases[] = {
        {"readout, first value", [&] { g->SetNeedleID(0), g->SetNeedleValue(120); }, 1},
        {"readout, same value", [&] { g->SetNeedleID(0), g->SetNeedleValue(120); }, 0},
        {"readout, same text", [&] { g->SetNeedleID(0), g->SetNeedleValue(120.01); }, 0},
        {"readout, new value", [&] { g->SetNeedleID(0), g->SetNeedleValue(130); }, 1},
        {"caption, new text", [&] { g->SetCaptionID(0), g->SetCaption("MACH"); }, 1},
        {"caption, same text", [&] { g->SetCaptionID(0), g->SetCaption("MACH"); }, 0},
        // Its picture from before, as a rose's figure that comes round again.
        {"readout, a value shown before", [&] { g->SetNeedleID(0), g->SetNeedleValue(120); }, 0},
    };
    for (const auto& c : cases) {
        c.set();
        RenderOnce();
        EXPECT_EQ(device->TexturesCreated(), c.made) << c.what;
    }
    EXPECT_EQ(FirstDraw("Readout", 0)->texture, "text:120.0");
    EXPECT_EQ(FirstDraw("Caption", 0)->texture, "text:MACH");
}

TEST_F(RecordedGauge, FlaggedElementsAreRebuiltOnceByOneRule)
{
    Load("ASI2");
    g->SetAnnularID(0);
    const size_t segments = g->AnnularElements().Get(0).VertexArray().size();
    g->SetAnnularColor(0xFF00);
    EXPECT_TRUE(g->AnnularFlag());
    RenderOnce();
    EXPECT_FALSE(g->AnnularFlag());
    EXPECT_EQ(g->AnnularElements().Get(0).VertexArray().size(), segments);
    EXPECT_EQ(FirstDraw("Annular", 0)->vertices[0].diffuse, 0xFF00FF00u);

    // A ring rebuilt while tics are non-linear follows the curve as when built.
    g->SetDrawNonlinTics(true);
    g->SetNeedleID(0);
    g->SetNeedleX3(0);
    g->SetNeedleM1(0.002);
    g->SetNeedleM2(0.5);
    g->SetNeedleM3(20);
    g->InitScale();
    const std::vector<GaugeVertex> curved = g->TicElements().Get(0).VertexArray();
    g->SetTicID(0);
    g->SetTicFlag(true);
    RenderOnce();
    EXPECT_EQ(g->TicElements().Get(0).VertexArray(), curved);
    EXPECT_FALSE(g->TicFlag());
}

TEST_F(RecordedGauge, UntexturedBandsDrawWithoutTheBackPicture)
{
    Load("ASI2");
    g->SetAnnularID(0);
    g->SetAnnularInnerRadius(0.5);
    g->InitScale();
    RenderOnce();
    const QStringList& calls = device->Calls();
    const qsizetype draw = calls.indexOf("Draw Annular 0");
    ASSERT_GT(draw, 0);
    EXPECT_EQ(calls[draw - 1], "SetTexture none");
    EXPECT_EQ(FirstDraw("Annular", 0)->texture, "");
}

TEST_F(RecordedGauge, MissingSharedPicturesDrawUntexturedAndLogOnce)
{
    TempFolder home;
    Log::SetPath(home.File("log.txt"));
    Load("ASI2", home.Path());  // no pictures at all in this program folder
    RenderOnce();
    EXPECT_EQ(FirstDraw("Tic", 0)->texture, "");
    EXPECT_EQ(FirstDraw("Annular", 0)->texture, "");
    EXPECT_EQ(FirstDraw("Back", 0), nullptr);  // a picture without its image shows nothing
    g->SetAnnularID(0);
    g->SetAnnularColor(0xFF);
    g->SetTicID(0);
    g->SetTicFlag(true);
    RenderOnce();
    RenderOnce();
    const QString log = QString::fromLatin1(home.Read("log.txt"));
    EXPECT_EQ(log.count("tic.png"), 1);
    EXPECT_EQ(log.count("ann.png"), 1);
    Log::SetPath(QString());
}

TEST_F(RecordedGauge, FailingLayerStillEndsTheScene)
{
    Load("ASI2");
    g->SetBugID(0);
    g->SetBugTicID(9);  // no such ring
    EXPECT_EQ(ErrorOf([&] { g->Render(); }), ErrSubscript);
    EXPECT_EQ(device->Calls().mid(device->Calls().size() - 2), (QStringList{"EndScene", "Present"}));
    g->SetBugTicID(1);
    EXPECT_EQ(ErrorOf([&] { g->Render(); }), 0);  // a new scene begins
}

TEST_F(RecordedGauge, DepthClipOnlyAroundClippedScales)
{
    Load("DRUM1");
    RenderOnce();
    const RecordingDevice::Draw* label = FirstDraw("TicLabel", 0);
    const RecordingDevice::Draw* caption = FirstDraw("Caption", 0);
    ASSERT_TRUE(label && caption);
    // Near plane 48 - 8.28 = 39.7, far 70: depth 0 at 39.7, 1 at 70.
    EXPECT_NEAR(D3DXVec3TransformCoord({0, 0, 39.7157f}, label->projection).z, 0, 1e-4);
    EXPECT_NEAR(D3DXVec3TransformCoord({0, 0, 70}, label->projection).z, 1, 1e-4);
    EXPECT_NEAR(D3DXVec3TransformCoord({0, 0, 0.1f}, caption->projection).z, 0, 1e-4);
    // A clip plane at or behind the eye is kept in front of it.
    g->SetScaleID(0);
    g->SetScaleClipMin(5);
    RenderOnce();
    EXPECT_NEAR(D3DXVec3TransformCoord({0, 0, 0.1f}, FirstDraw("TicLabel", 0)->projection).z, 0, 1e-4);
}

TEST_F(RecordedGauge, MapElementsUseScaleZeroAndOwnSlots)
{
    Load("MAP1");
    const int16_t opa[] = {255, 255};
    const int32_t clr[] = {0xFFFF00, 0xFF};
    const float x[] = {0, 5}, y[] = {8, 0}, rot[] = {0, 0}, lgt[] = {0, 0};
    const QString type[] = {"VOR", "NONE"};
    const bool valid[] = {true, true};
    g->InitData();
    g->SetSymbols_6(opa, clr, x, y, type, rot, 0, lgt, valid);
    const QString ids[] = {"ABC", "DEF"};
    const QString none[] = {"", ""};
    g->SetMapLabels(clr, clr, x, y, ids, none, 0, valid);
    // The last scale the element loops look at is scale 1, drawn at half size.
    g->SetScales(2);
    g->SetScaleID(1);
    g->SetScaleRelSize(0.5f);
    g->SetScaleDrawOrder(5);
    g->SetTicID(0);
    g->SetTicScaleID(1);
    RenderOnce();
    const RecordingDevice::Draw* symbol = FirstDraw("Symbol", 0);
    ASSERT_NE(symbol, nullptr);
    EXPECT_TRUE(symbol->texture.endsWith("vor.png"));
    EXPECT_EQ(FirstDraw("Symbol", 1)->texture, "");  // not in the library
    EXPECT_NEAR(symbol->world(0, 0), 1, 1e-6);       // scale 0's size
    EXPECT_EQ(FirstDraw("MapLabel", 1)->texture, "text:DEF");
    // Only label 1 changes: it keeps its own slot, label 0 keeps its text.
    g->SetMapLabelID(1);
    g->SetMapLabel("XYZ");
    RenderOnce();
    EXPECT_EQ(FirstDraw("MapLabel", 0)->texture, "text:ABC");
    EXPECT_EQ(FirstDraw("MapLabel", 1)->texture, "text:XYZ");
}

TEST_F(RecordedGauge, DashedLinesEndOnTheirPointsWithoutStaleSlots)
{
    Load("MAP1");
    const float x1[] = {0, 3}, y1[] = {10, 0}, x2[] = {0, 3}, y2[] = {0, 4}, crs[] = {180, 0};
    const int16_t opa[] = {100, 200}, multi[] = {1, 0};
    const int32_t clr[] = {0xFF, 0xFF00};
    const QString id[] = {"", ""};
    const bool valid[] = {true, false};
    ASSERT_TRUE(g->SetLines_6(x1, y1, x2, y2, crs, opa, clr, id, multi, valid));
    EXPECT_EQ(g->Lines(), 11);  // ten dashes and one solid line
    const ElementArray& lines = g->LineElements();
    EXPECT_FLOAT_EQ(static_cast<float>(lines.Get(0).LineY1()), 1);
    EXPECT_FLOAT_EQ(static_cast<float>(lines.Get(0).LineY2()), 0);
    EXPECT_EQ(lines.Get(0).LineColor(), 0);  // black first
    EXPECT_EQ(lines.Get(1).LineColor(), 0xFF);
    EXPECT_FLOAT_EQ(static_cast<float>(lines.Get(9).LineY1()), 10);  // the last dash ends on the start point
    EXPECT_EQ(lines.Get(9).LineColorA() >> 24 & 0xFF, 100);          // its opacity
    EXPECT_FALSE(lines.Get(10).LineOn);                              // its validity
    EXPECT_EQ(lines.Get(10).LineColorA() >> 24 & 0xFF, 200);
    RenderOnce();
    EXPECT_EQ(FirstDraw("Line", 10), nullptr);
    EXPECT_NE(FirstDraw("Line", 9), nullptr);
    // A shorter update leaves no line of the longer one to draw.
    const int16_t solid[] = {0, 0};
    ASSERT_TRUE(g->SetLines_6(x1, y1, x2, y2, crs, opa, clr, id, solid, valid));
    EXPECT_EQ(g->Lines(), 2);
    RenderOnce();
    EXPECT_EQ(FirstDraw("Line", 2), nullptr);
}

TEST_F(RecordedGauge, RenderNeedsTheDeviceAndInitScaleWorksWithoutIt)
{
    UserTridomo bare;
    bare.SetVantrelPath(DataPath("Vantrel"));
    QString folder = QDir(DataPath("Vantrel")).relativeFilePath(FixturePath("tridomo/golden"));
    bare.SetCockpitPath(folder.replace('/', '\\'));
    ASSERT_TRUE(bare.ReadIniFile("ASI2"));
    EXPECT_EQ(ErrorOf([&] { bare.InitScale(); }), 0);
    EXPECT_EQ(bare.TicElements().Get(1).TicCnt, 10);  // laid out all the same
    EXPECT_EQ(ErrorOf([&] { bare.Render(); }), ErrObjectNotSet);
    EXPECT_EQ(ErrorOf([&] { bare.Transform3D(0, 0, 0, 1, 0, 0, 0, 0, 0, 0); }), ErrObjectNotSet);
}

TEST_F(RecordedGauge, ZeroWorldUntilTheFirstTransform)
{
    Load("ASI2");
    GaugeRenderer& r = g->Renderer();
    r.Transform3DZRaw(0.5f);
    EXPECT_EQ(r.World(), D3DXMATRIX{});
    r.Transform3D(0, 0, 0, 2, 1, 0, 0, 0, 0, 0);
    r.TransLate3DRaw(0, 3, 0);
    const D3DXVECTOR3 p = Apply(r.World(), 1, 1);
    EXPECT_NEAR(p.x, 3, 1e-6);
    EXPECT_NEAR(p.y, 5, 1e-6);
}

TEST_F(RecordedGauge, CaptionTableDumpInRecordForm)
{
    RegionalGuard regional(',', '.');
    Load("ASI2");
    const QString table = g->CaptionTable();
    const QStringList lines = table.split("\r\n");
    EXPECT_EQ(lines[0], "\"---------------------------\"");
    EXPECT_EQ(lines[1], "\"CaptionID         \",0");
    EXPECT_EQ(lines[2], "\"CaptionOn         \",#TRUE#");
    EXPECT_EQ(lines[3], "\"Caption           \",\"AIRSPEED\"");
    EXPECT_EQ(lines[4], "\"CaptionColor      \",16777215");
    EXPECT_EQ(lines[10], "\"---------------------------\"");
    EXPECT_EQ(lines[19], "\"CaptionY          \",-4.5");  // "." whatever the region
    EXPECT_EQ(lines[20], "\"===========================\"");
    EXPECT_EQ(g->CaptionID(), 1);
}

// Upright labels on a ring that the host turns (a compass rose) stay upright
// wherever the turn carries them: each quad's top edge level on the screen,
// its centre carried round the ring's centre by the turn.
TEST_F(RecordedGauge, UprightLabelsStayUprightOnATurnedRing)
{
    RegionalGuard regional('.', ',');
    Load("ASI2");
    const auto labels = [&] {
        std::vector<std::array<D3DXVECTOR3, 4>> quads;
        for (const RecordingDevice::Draw& d : device->Draws())
            if (d.kind == "TicLabel" && d.index == 1 && d.vertices.size() >= 4) {
                std::array<D3DXVECTOR3, 4> q;
                for (size_t k = 0; k < 4; ++k)
                    q[k] = Apply(d.world, d.vertices[k].x, d.vertices[k].y);
                quads.push_back(q);
            }
        return quads;
    };
    RenderOnce();
    const auto still = labels();
    ASSERT_FALSE(still.empty());
    for (const double turn : {90.0, 180.0, -45.0}) {
        SCOPED_TRACE(turn);
        g->SetTicID(1);
        g->SetTicValue(turn);
        RenderOnce();
        const auto turned = labels();
        ASSERT_EQ(turned.size(), still.size());
        for (size_t i = 0; i < turned.size(); ++i) {
            const auto& q = turned[i];
            const D3DXVECTOR3 top = {q[1].x - q[0].x, q[1].y - q[0].y, 0};
            EXPECT_GT(top.x, 0) << "label " << i << " reads from left to right";
            EXPECT_NEAR(top.y, 0, 1e-3 * std::fabs(top.x)) << "label " << i << " stands level";
            const auto centre = [](const std::array<D3DXVECTOR3, 4>& c) {
                return std::hypot((c[0].x + c[3].x) / 2, (c[0].y + c[3].y) / 2);
            };
            EXPECT_NEAR(centre(q), centre(still[i]), 1e-3) << "label " << i << " stays on its ring";
        }
    }
}

// A scale's origin moved for the picture (the PFD moves its pitch rungs so)
// moves its ring, figures and needle once: building the gauge again, a
// flagged ring or the whole of it, draws them where the move put them,
// not moved a second time. An origin set (a layout) is where they are
// built, and the gauge file keeps that one.
TEST_F(RecordedGauge, ARingBuiltAgainStandsWhereItsMovedScaleShowsIt)
{
    RegionalGuard regional('.', ',');
    Load("ASI2");
    const auto drawn = [&] {
        std::vector<D3DXVECTOR3> corners;
        for (const RecordingDevice::Draw& d : device->Draws())
            if (d.kind == "TicLabel" || d.kind == "Tic" || d.kind == "Needle")
                for (const GaugeVertex& v : d.vertices)
                    corners.push_back(Apply(d.world, v.x, v.y));
        return corners;
    };
    g->SetTicID(1);
    const int16_t scale = g->TicScaleID();
    g->SetScaleID(scale);
    const float x = g->ScaleOriginX(), y = g->ScaleOriginY();
    g->MoveScaleOrigin(x + 3, y - 2);
    RenderOnce();
    const auto moved = drawn();
    ASSERT_FALSE(moved.empty());
    const auto same = [&](const std::vector<D3DXVECTOR3>& again, const char* what) {
        ASSERT_EQ(again.size(), moved.size()) << what;
        double most = 0;
        for (size_t i = 0; i < again.size(); ++i)
            most = std::max(
                {most, double(std::fabs(again[i].x - moved[i].x)), double(std::fabs(again[i].y - moved[i].y))});
        EXPECT_LT(most, 1e-4) << what << ": the farthest corner is off by this much";
    };
    g->SetTicID(1);
    g->SetTicFlag(true);
    RenderOnce();
    same(drawn(), "the ring flagged");
    g->InitScale();
    RenderOnce();
    same(drawn(), "the gauge built again");
    g->SetScaleID(scale);
    EXPECT_EQ(g->LaidOriginX(), x);
    EXPECT_EQ(g->LaidOriginY(), y);
    g->SetScaleOriginX(x + 3);
    EXPECT_EQ(g->LaidOriginX(), x + 3);
}
