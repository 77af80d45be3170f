#include <gtest/gtest.h>

#include <cmath>

#include "TridomoTestSupport.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/model/TridomoModel.h"

namespace {

class MapOverlay : public ::testing::Test {
protected:
    MapOverlay()
    {
        tree.Prepare(m);
        m.ReadIniFile("ASI1");
    }
    ScopedScriptedDialogs dialogs;
    GaugeTree tree;
    TridomoModel m;
};

}  // namespace

TEST_F(MapOverlay, SymbolTableNamesOnlyFilesOfTheMapFolder)
{
    m.InitData();
    EXPECT_EQ(m.SymbolFromLib("VOR"), Variant::FromText("vor2.png"));  // the last row of the type
    EXPECT_EQ(m.SymbolFromLib("NDB"), Variant::FromText("ndb.png"));
    EXPECT_TRUE(m.SymbolFromLib("APT").IsEmpty());  // its "..\..\" name was skipped
    EXPECT_TRUE(m.SymbolFromLib("FIX").IsEmpty());
    ASSERT_EQ(m.ReadWarnings().size(), 1);

    m.SetFamily("Nowhere");
    m.CreateShapes("X");
    ExpectError(ErrFileNotFound, [&] { m.InitData(); });
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_TRUE(dialogs->messages[0].text.endsWith("/MBmp/Nowhere/symbol.dat does not exist"));
    EXPECT_FALSE(dialogs->messages[0].text.contains('\\')) << dialogs->messages[0].text.toStdString();
}

TEST_F(MapOverlay, SymbolsAreFilledPlacedAndTurned)
{
    m.InitData();
    const int16_t opa[] = {255, 128};
    const int32_t clr[] = {0x00FF00, 0xFF};
    const float x[] = {10, 0};
    const float y[] = {0, 5};
    const QString type[] = {"VOR", "NDB"};
    const float rot[] = {90, 0};
    const float lgt[] = {0, 10};
    const bool valid[] = {true, false};
    ASSERT_TRUE(m.SetSymbols_6(opa, clr, x, y, type, rot, 90, lgt, valid));
    EXPECT_EQ(m.Symbols(), 2);
    m.SetSymbolID(0);
    EXPECT_TRUE(m.SymbolOn());
    EXPECT_TRUE(m.HasSymbolImage());  // vor2.png exists
    EXPECT_EQ(static_cast<uint32_t>(m.SymbolColorA()), 0xFF00FF00u);
    EXPECT_TRUE(m.SymbolFlag());
    const clsShapes3D& first = *m.SymbolElements().Slot(0);
    EXPECT_EQ(first.ClassType, "Symbol");
    EXPECT_NEAR(first.QuadD3DX, 0, 1e-5);  // (10, 0) turned by 90 degrees
    EXPECT_NEAR(first.QuadD3DY, -10, 1e-5);
    m.SetSymbolID(1);
    EXPECT_FALSE(m.HasSymbolImage());  // ndb.png is not there
    EXPECT_NEAR(m.SymbolHeight(), 10 * 0.104 * 17, 1e-9);

    ASSERT_TRUE(m.SetMapTransformationXYR(1, 0, 90));
    m.SetSymbolID(0);
    EXPECT_NEAR(m.SymbolDX(), 0, 1e-6);
    EXPECT_NEAR(m.SymbolDY(), -1, 1e-6);
    EXPECT_NEAR(m.SymbolValue(), 180 * 0.0174532930056254, 1e-6);  // the map's turn plus its own

    const bool shortValid[] = {true};
    ExpectError(ErrSubscript, [&] { m.SetSymbols(opa, clr, x, y, type, 0, shortValid); });
    m.ClearSymbols();
    EXPECT_EQ(m.Symbols(), 0);
    EXPECT_EQ(m.SymbolElements().Size(), 2);
}

TEST_F(MapOverlay, LinesAndLabels)
{
    const float x1[] = {0, 1}, y1[] = {0, 1}, x2[] = {5, 2}, y2[] = {5, 2}, crs[] = {45, 90};
    const int16_t opa[] = {255, 64};
    const int32_t clr[] = {0xFF, 0xFF00};
    const bool valid[] = {true, true};
    ASSERT_TRUE(m.SetLines(x1, y1, x2, y2, crs, 0, opa, clr, valid));
    EXPECT_EQ(m.Lines(), 2);
    m.SetLineID(1);
    EXPECT_EQ(static_cast<uint32_t>(m.LineColorA()) >> 24, 64u);
    EXPECT_DOUBLE_EQ(m.LineWidth(), 0.2);
    EXPECT_TRUE(m.LineFlag());
    EXPECT_TRUE(m.LineImage().endsWith("\\MBmp\\line.png"));

    const int32_t back[] = {-1, 0};
    const float x[] = {2, 0}, y[] = {0, 0};
    const QString ids[] = {"ABC", ""};
    const QString types[] = {"VOR", "NDB"};
    ASSERT_TRUE(m.SetMapLabels(clr, back, x, y, ids, types, 0, valid));
    m.SetMapLabelID(0);
    EXPECT_EQ(m.MapLabel(), "ABC");
    EXPECT_EQ(static_cast<uint32_t>(m.MapLabelBackColorA()), 0x00FFFFFFu);
    EXPECT_NEAR(m.MapLabelElements().Slot(0)->QuadD3DX, 2 + 1.5 / 2, 1e-6);  // half the label offset
    m.SetMapLabelID(1);
    EXPECT_EQ(m.MapLabel(), "");  // an empty text leaves the old one
}

TEST(RotatePoint, TurnsClockwiseInSinglePrecision)
{
    float x = 1, y = 0;
    TridomoModel::RotatePoint(x, y, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(x, 0, 1e-6);
    EXPECT_NEAR(y, -1, 1e-6);
}
