#include <gtest/gtest.h>

#include <QStringList>

#include "client/fms/CduPageFile.h"
#include "client/fms/clsCDU.h"
#include "tridomo/model/TridomoModel.h"

namespace {

// A host with a scratchpad, a fixed set of link words with pages and one
// layout text.
class Host : public ICduHost {
public:
    bool mess = false, error = false;
    QString sp[4];
    QStringList pageWords{QStringLiteral("INDEX"), QStringLiteral("N1_LIMIT"), QStringLiteral("OTHER")};
    QStringList probed;
    QByteArray layout;

    bool IsMess() const override { return mess; }
    bool IsError() const override { return error; }
    QString Sp(int i) const override { return sp[i]; }
    void SetSp(int i, const QString& t) override { sp[i] = t; }
    bool LinkHasPage(const QString& word) override
    {
        probed << word;
        QString w = word;
        w.remove(QLatin1Char('<'));
        w.remove(QLatin1Char('>'));
        return pageWords.contains(w);
    }
    bool LoadLayout(const QString&, CduLayout& l) override
    {
        l = CduLayout::Parse(layout);
        return true;
    }
};

class CduPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        display.SetCaptions(40);
        display.SetFonts(2);
        page.CduDisplay = &display;
    }
    QString Caption(int id)
    {
        display.SetCaptionID(static_cast<int16_t>(id));
        return display.Caption();
    }
    Host host;
    TridomoModel display;
    clsCDU page{&host};
};

}  // namespace

TEST_F(CduPage, NewPageAndSubPageArithmetic)
{
    EXPECT_EQ(page.PAGES(), 1);
    EXPECT_EQ(page.PAGE(), "1");
    EXPECT_EQ(page.Lines(), 6);
    for (int line = 1; line <= 6; ++line) {
        EXPECT_EQ(page.LSKColorAll(line), clsCDU::kWhite);
        EXPECT_EQ(page.RSKColorAll(line), clsCDU::kWhite);
        EXPECT_EQ(page.LSKlblFontAll(line), 0);
        EXPECT_EQ(page.LSKFontAll(line), 1);
    }
    page.name = QStringLiteral("Perf");
    page.AddPage(1);
    page.SetPAGE(QStringLiteral("3"));  // beyond the sub-pages: ignored
    EXPECT_EQ(page.PAGE(), "1");
    page.SetPAGE(QStringLiteral("0"));
    page.SetPAGE(QStringLiteral("x"));
    EXPECT_EQ(page.PAGE(), "1");
    page.SetPAGE(QStringLiteral("2"));
    page.SetLSK(1, QStringLiteral("A"));
    EXPECT_EQ(page.LSKAll(7), "A");
    page.LastKeyHit = 3;
    EXPECT_EQ(page.LastIndex(), 9);
    // Colours: left by absolute line, right by row of the sub-page.
    page.SetLSKColor(7, clsCDU::kGrey);
    page.SetRSKColor(1, clsCDU::kGrey);
    EXPECT_EQ(page.LSKColorAll(7), clsCDU::kGrey);
    EXPECT_EQ(page.RSKColorAll(7), clsCDU::kGrey);
    // A row past the lines reads empty and takes nothing.
    page.AddPage(-1);
    EXPECT_EQ(page.LSK(1), "");
    page.SetLSK(1, QStringLiteral("lost"));
    EXPECT_EQ(page.Lines(), 6);
}

TEST_F(CduPage, AddedSubPagesOfTheRouteAndLegsPages)
{
    page.name = QStringLiteral("Rte");
    page.SetLSKAll(1, QStringLiteral("EHAM"));
    page.SetLSKColor(1, clsCDU::kGrey);
    page.AddPage(1);
    EXPECT_EQ(page.PAGES(), 2);
    EXPECT_EQ(page.PAGE(), "1");
    EXPECT_EQ(page.LSKlblAll(7), "VIA");
    EXPECT_EQ(page.LSKAll(7), "-----");
    EXPECT_EQ(page.RSKlblAll(7), "TO");
    EXPECT_EQ(page.RSKAll(7), "-----");
    EXPECT_EQ(page.LSKlblAll(12), "-------------");
    EXPECT_EQ(page.CENlblAll(12), "-------------");
    EXPECT_EQ(page.RSKlblAll(12), "------------");
    EXPECT_EQ(page.LSKAll(1), "EHAM");
    EXPECT_EQ(page.LSKColorAll(1), clsCDU::kWhite);  // every line back to white

    clsCDU legs(&host);
    legs.name = QStringLiteral("Legs");
    legs.AddPage(2);
    EXPECT_EQ(legs.PAGES(), 3);
    EXPECT_EQ(legs.PAGE(), "2");
    EXPECT_EQ(legs.LSKlblAll(12), "-------------");
    EXPECT_EQ(legs.LSKlblAll(18), "-------------");
    legs.AddPage(-(legs.PAGES() - 1));
    EXPECT_EQ(legs.PAGES(), 1);
    EXPECT_EQ(legs.Lines(), 6);
}

TEST_F(CduPage, LayoutRulesAndLinkColours)
{
    host.layout =
        "\"TITLE\"\n"
        "L1,\"<INDEX\"\nL2,\"<TO\"\nL3,\"<N1 LIMIT\"\n\"ROW4+\",\"x\"\nOTHER,t5\nL6,\"<OTHER\"\n"
        "R1,\"ABEAM PTS>\"\nR2,\"CLB-1>\"\nR3,r3\nR4,r4\nR5,r5\nR6,r6\n"
        "C1,c1\nC2,c2\nC3,c3\nC4,c4\nC5,c5\nC6,c6\nEND\n";
    page.InitCduPages(QStringLiteral("Test"));
    EXPECT_TRUE(page.Initialised);
    EXPECT_EQ(page.name, "Test");
    EXPECT_EQ(page.TITLE, "TITLE");
    EXPECT_EQ(page.LSKColorAll(1), clsCDU::kWhite);  // INDEX has a page
    EXPECT_EQ(page.LSKColorAll(2), clsCDU::kWhite);  // an option key, never probed
    EXPECT_EQ(page.LSKColorAll(3), clsCDU::kWhite);
    EXPECT_EQ(page.LSK(3), "<N1 LIMIT");            // shown with its blank
    EXPECT_EQ(page.RSKColorAll(1), clsCDU::kGrey);  // no page for ABEAM_PTS
    EXPECT_EQ(page.RSK(1), "ABEAM PTS>");
    EXPECT_EQ(page.RSKColorAll(2), clsCDU::kWhite);
    EXPECT_TRUE(host.probed.contains("<N1_LIMIT"));
    EXPECT_TRUE(host.probed.contains("ABEAM_PTS>"));
    EXPECT_FALSE(host.probed.contains("<TO"));
    EXPECT_FALSE(host.probed.contains("CLB-1>"));
    // A label ending in "+" makes its row a dash rule; texts stay.
    EXPECT_EQ(page.LSKlbl(4), "-------------");
    EXPECT_EQ(page.CENlbl(4), "-------------");
    EXPECT_EQ(page.RSKlbl(4), "------------");
    EXPECT_EQ(page.LSK(4), "x");
    // OTHER as a label, <OTHER as a text.
    EXPECT_EQ(page.LSKlbl(5), "");
    EXPECT_EQ(page.CENlbl(5), "OTHER");
    EXPECT_EQ(page.RSKlbl(5), "");
    EXPECT_EQ(page.LSK(6), "<");
    EXPECT_EQ(page.CEN(6), "OTHER");
    EXPECT_EQ(page.RSK(6), ">");
    EXPECT_EQ(page.CEN(1), "c1");
}

TEST_F(CduPage, ShortLayoutLeavesRowsEmptyAndAReloadStartsOver)
{
    host.layout = "\"T\"\nA,a\n";
    page.name = QStringLiteral("Legs");
    page.AddPage(2);
    page.InitCduPages(QStringLiteral("Legs"));
    EXPECT_EQ(page.PAGES(), 1);
    EXPECT_EQ(page.LSK(1), "a");
    EXPECT_EQ(page.RSK(1), "");
    EXPECT_EQ(page.CEN(6), "");
}

TEST_F(CduPage, CaptionsOfTheSubPageOnScreen)
{
    page.name = QStringLiteral("Perf");
    page.TITLE = QStringLiteral("PERF INIT");
    page.AddPage(2);
    page.SetPAGE(QStringLiteral("2"));
    page.SetLSKlblAll(7, QStringLiteral("L7"));
    page.SetLSKAll(7, QStringLiteral("l7"));
    page.SetCENlblAll(8, QStringLiteral("C8"));
    page.SetCENAll(8, QStringLiteral("c8"));
    page.SetRSKlblAll(12, QStringLiteral("R12"));
    page.SetRSKAll(12, QStringLiteral("r12"));
    page.SetRSKColor(6, clsCDU::kGrey);
    page.SAVED = QStringLiteral("SAVED");
    host.sp[1] = QStringLiteral("ENTRY");
    page.WriteToGauge();
    EXPECT_EQ(Caption(0), "PERF INIT");
    EXPECT_EQ(Caption(1), "2/3");
    EXPECT_EQ(Caption(2), "ENTRY");
    EXPECT_EQ(Caption(3), "SAVED");
    EXPECT_EQ(Caption(4), "L7");
    EXPECT_EQ(Caption(5), "l7");
    EXPECT_EQ(Caption(18), "C8");
    EXPECT_EQ(Caption(19), "c8");
    EXPECT_EQ(Caption(38), "R12");
    EXPECT_EQ(Caption(39), "r12");
    display.SetCaptionID(39);
    EXPECT_EQ(display.CaptionAlign(), "R");
    EXPECT_EQ(display.CaptionXRight().toDouble(), 19.5);
    EXPECT_EQ(display.CaptionColor(), clsCDU::kGrey);
    EXPECT_EQ(display.CaptionFontID(), 1);
    display.SetCaptionID(38);
    EXPECT_EQ(display.CaptionFontID(), 0);
}

TEST_F(CduPage, MessageOverErrorOverEntry)
{
    page.ErrorEntry = QStringLiteral("KEPT");
    host.sp[1] = QStringLiteral("TYPED");
    host.sp[2] = QStringLiteral("INVALID ENTRY");
    host.sp[3] = QStringLiteral("MESSAGE");
    host.mess = host.error = true;
    page.WriteToSP();
    EXPECT_EQ(Caption(2), "MESSAGE");
    EXPECT_EQ(host.sp[1], "TYPED");  // the scratchpad line alone keeps the entry
    page.WriteToGauge();
    EXPECT_EQ(Caption(2), "MESSAGE");
    EXPECT_EQ(host.sp[1], "KEPT");
    host.mess = false;
    page.WriteToSP();
    EXPECT_EQ(Caption(2), "INVALID ENTRY");
    host.error = false;
    page.WriteToSP();
    EXPECT_EQ(Caption(2), "KEPT");
}

TEST_F(CduPage, AlignmentRequests)
{
    page.SetTitleColumn(QStringLiteral("R"));
    EXPECT_EQ(page.TitleAlign(), "L");
    EXPECT_EQ(page.TitleX(), 2.0f);
    page.SetCENCol(1, QStringLiteral("RR"));
    EXPECT_EQ(page.CENAlignAll(1), "L");
    EXPECT_EQ(page.CENXAll(1), 4.0f);
    // The absolute setter takes RR as an unknown request: stored, nothing else.
    page.SetCENColAll(2, QStringLiteral("RR"));
    EXPECT_EQ(page.CENColRequestAll(2), "RR");
    EXPECT_EQ(page.CENAlignAll(2), "");
    EXPECT_EQ(page.CENXAll(2), 0.0f);
    page.SetCENCol(3, QStringLiteral("L"));
    EXPECT_EQ(page.CENXAll(3), -8.0f);
    page.SetCENCol(3, QStringLiteral("?"));
    EXPECT_EQ(page.CENAlignAll(3), "L");  // unknown request keeps the alignment
    page.SetCENlblCol(4, QStringLiteral("C"));
    page.SetCENlbl(4, QStringLiteral("X"));
    page.WriteToGauge();
    display.SetCaptionID(22);  // centre label of row 4
    EXPECT_EQ(display.CaptionAlign(), "C");
}

TEST_F(CduPage, ChildrenCopyRowsOfTheFirstSubPage)
{
    page.name = QStringLiteral("Perf");
    page.AddPage(2);
    page.SetLSKAll(1, QStringLiteral("FIRST"));
    page.SetLSKlblAll(1, QStringLiteral("LBL"));
    page.SetPAGE(QStringLiteral("2"));
    page.UpdateChildren(1, 0, true, false);
    EXPECT_EQ(page.LSKAll(7), "FIRST");
    EXPECT_EQ(page.LSKAll(13), "FIRST");
    EXPECT_EQ(page.LSKlblAll(7), "");
    EXPECT_EQ(page.PAGE(), "2");
}

TEST_F(CduPage, ADisplayWithFewerCaptionsShowsWhatFits)
{
    TridomoModel small;
    small.SetCaptions(14);
    page.CduDisplay = &small;
    page.TITLE = QStringLiteral("T");
    page.SetRSK(6, QStringLiteral("r"));
    page.WriteToGauge();
    small.SetCaptionID(0);
    EXPECT_EQ(small.Caption(), "T");
}
