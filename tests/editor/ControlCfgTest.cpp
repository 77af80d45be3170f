#include <gtest/gtest.h>
#include "editor/core/ControlCfg.h"
#include "support/TestSupport.h"

namespace {

QString Lines(const QStringList& values)
{
    QString text;
    for (int i = 0; i < values.size(); ++i)
        text += QLatin1String(ControlCfg::kKeys[static_cast<size_t>(i % 14)]) + QLatin1Char(',') + values[i] +
                QStringLiteral("\r\n");
    return text;
}

QStringList Full(const QString& cockpit, const QString& type, const QString& gauge, const QString& transp,
                 const QString& tab)
{
    return {cockpit, type, gauge, transp, tab, "1", "2", "3", "4", "5", "6", "7", "8", "9"};
}

}  // namespace

TEST(ControlCfg, ReadsByPosition)
{
    struct Case {
        QStringList values;
        QString cockpit, entry, panelDir, gauge;
        int transparent, tab;
    };
    const Case cases[] = {
        {Full("Jet", "panel12 - Main", "Dial", " 1 ", " 3 "), "Jet", "panel12 - Main", "panel12", "Dial", 1, 3},
        // Line 2 runs to its second comma; blanks around it trimmed.
        {Full("Jet", "  panel3 - Main, left", "Dial", "0", "2"), "Jet", "panel3 - Main", "panel3", "Dial", 0, 2},
        // Text fields skip leading blanks; the gauge is trimmed at both ends.
        {Full("  Jet", "panel1 - Main", "  Dial  ", "  0", "4  "), "Jet", "panel1 - Main", "panel1", "Dial", 0, 4},
        // An empty cockpit is read as empty; the caller falls back.
        {Full("", "panel1 - Main", "Dial", "0", "0"), "", "panel1 - Main", "panel1", "Dial", 0, 0},
        // A comma ends a text field ...
        {Full("Jet,old", "panel1 - Main", "Dial,x", "0", "0"), "Jet", "panel1 - Main", "panel1", "Dial", 0, 0},
        // ... but for one in double quotes, which runs to the closing quote.
        {Full("\"Jet, old\"", " \"panel1 - Main, left\" ", "  \"Dial, x \",y", "0", "0"), "Jet, old",
         "panel1 - Main, left", "panel1", "Dial, x", 0, 0},
        {Full("\"Jet", "panel1 - Main", "Dial", "0", "0"), "Jet", "panel1 - Main", "panel1", "Dial", 0, 0},
    };
    for (const Case& c : cases) {
        ControlState state;
        QString fault;
        ASSERT_EQ(ControlCfg::Parse(Lines(c.values), &state, &fault), ControlCfg::Result::Read) << fault.toStdString();
        EXPECT_EQ(state.cockpit, c.cockpit);
        EXPECT_EQ(state.panelEntry, c.entry);
        EXPECT_EQ(state.PanelDir(), c.panelDir);
        EXPECT_EQ(state.gauge, c.gauge);
        EXPECT_EQ(state.transparent, c.transparent);
        EXPECT_EQ(state.tab, c.tab);
        EXPECT_EQ(state.ids, (std::array<int16_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

TEST(ControlCfg, KeysAreNeverChecked)
{
    QString text;
    const QStringList values = Full("Jet", "panel1 - Main", "Dial", "1", "5");
    for (const QString& v : values)
        text += QStringLiteral("Other,") + v + QStringLiteral("\n");
    ControlState state;
    QString fault;
    ASSERT_EQ(ControlCfg::Parse(text, &state, &fault), ControlCfg::Result::Read);
    EXPECT_EQ(state.tab, 5);
    EXPECT_EQ(state.transparent, 1);
}

TEST(ControlCfg, RefusesShortGarbledAndPathNames)
{
    struct Case {
        QString text;
        ControlCfg::Result result;
    };
    const Case cases[] = {
        {"", ControlCfg::Result::Garbled},
        {Lines(Full("Jet", "panel1 - Main", "Dial", "0", "0").mid(0, 13)), ControlCfg::Result::Garbled},
        {Lines(Full("Jet", "panel1 - Main", "Dial", "x", "0")), ControlCfg::Result::Garbled},
        {Lines(Full("Jet", "panel1 - Main", "Dial", "0", "")), ControlCfg::Result::Garbled},
        {Lines(Full("Jet", "panel1 - Main", "Dial", "0", "99999")), ControlCfg::Result::Garbled},
        {QStringLiteral("no commas\n").repeated(14), ControlCfg::Result::Garbled},
        {Lines(Full("../x", "panel1 - Main", "Dial", "0", "0")), ControlCfg::Result::BadName},
        {Lines(Full("Jet", "../panel1 - Main", "Dial", "0", "0")), ControlCfg::Result::BadName},
        {Lines(Full("Jet", "panel1 - Main", "a/b", "0", "0")), ControlCfg::Result::BadName},
    };
    for (const Case& c : cases) {
        ControlState state;
        state.gauge = QStringLiteral("untouched");
        QString fault;
        EXPECT_EQ(ControlCfg::Parse(c.text, &state, &fault), c.result) << c.text.toStdString();
        EXPECT_FALSE(fault.isEmpty());
        EXPECT_EQ(state.gauge, QStringLiteral("untouched"));
    }
}

TEST(ControlCfg, WritesFourteenLinesThatReadBack)
{
    ControlState state;
    state.cockpit = QStringLiteral("Jet");
    state.panelEntry = QStringLiteral("panel2 - Overhead");
    state.gauge = QStringLiteral("Dial");
    state.transparent = 1;
    state.tab = 3;
    state.ids = {1, 0, 2, 0, 3, 0, 4, 0, 5};
    const QString text = ControlCfg::Format(state);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 14);
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("Cockpit,Jet\r\nType,panel2 - Overhead\r\nGauge,Dial\r\n"
                                       "Transparent, 1 \r\nTab, 3 \r\nCaptionId,1\r\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("HubId,0\r\nFontId,5\r\n")));

    TempFolder dir;
    QString fault;
    ASSERT_TRUE(ControlCfg::Write(dir.File("Control.cfg"), state, &fault));
    ControlState back;
    ASSERT_EQ(ControlCfg::Read(dir.File("Control.cfg"), &back, &fault), ControlCfg::Result::Read);
    EXPECT_EQ(back, state);
    EXPECT_EQ(ControlCfg::Read(dir.File("none.cfg"), &back, &fault), ControlCfg::Result::Missing);
    // Names holding a comma go in double quotes and come back whole; the
    // other lines stay as they were.
    ControlState commas = state;
    commas.cockpit = QStringLiteral("Jet, twin");
    commas.panelEntry = QStringLiteral("panel2 - Overhead, left");
    commas.gauge = QStringLiteral("Dial, spare");
    const QString quoted = ControlCfg::Format(commas);
    EXPECT_TRUE(
        quoted.startsWith(QStringLiteral("Cockpit,\"Jet, twin\"\r\nType,\"panel2 - Overhead, left\"\r\n"
                                         "Gauge,\"Dial, spare\"\r\nTransparent, 1 \r\n")));
    ASSERT_TRUE(ControlCfg::Write(dir.File("Control.cfg"), commas, &fault));
    ASSERT_EQ(ControlCfg::Read(dir.File("Control.cfg"), &back, &fault), ControlCfg::Result::Read);
    EXPECT_EQ(back, commas);
    EXPECT_EQ(back.PanelDir(), QStringLiteral("panel2"));

    // A folder in the file's place: the write fails and says so.
    EXPECT_FALSE(ControlCfg::Write(dir.Path(), state, &fault));
}

TEST(ControlCfg, FixtureVariants)
{
    ControlState state;
    QString fault;
    EXPECT_EQ(ControlCfg::Read(FixturePath("editor/home/Control.cfg"), &state, &fault), ControlCfg::Result::Read);
    EXPECT_EQ(ControlCfg::Read(FixturePath("editor/cfg/short.cfg"), &state, &fault), ControlCfg::Result::Garbled);
    EXPECT_EQ(ControlCfg::Read(FixturePath("editor/cfg/garbled.cfg"), &state, &fault), ControlCfg::Result::Garbled);
    EXPECT_EQ(ControlCfg::Read(FixturePath("editor/cfg/badname.cfg"), &state, &fault), ControlCfg::Result::BadName);
    EXPECT_EQ(ControlCfg::Read(DataPath("Vantrel/Control.cfg"), &state, &fault), ControlCfg::Result::Read);
}
