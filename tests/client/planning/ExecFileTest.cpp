#include "client/planning/RouteRecord.h"
#include "common/fmsfiles/ExecFile.h"
#include <QList>
#include <gtest/gtest.h>

namespace {

// One record line in the master's order: ident, name, remark, the fourteen
// Singles, altitude, wind correction, whole heading, type, colour, position
// and the vertex in degrees.
QByteArray Line(const QByteArray& ident, double lat, double lon, const QByteArray& type = "INT")
{
    return ident + ",NAME " + ident + ",,113.9,10,20,15,2.5,12.5,30,130,0.1,0.2,420,0,0,450,35000,-3.5,13," + type +
           ",16711935," + QByteArray::number(lat) + "," + QByteArray::number(lon) + ",45,1.5";
}

QByteArray File(const QList<QByteArray>& lines, int n = -1)
{
    QByteArray text = QByteArray::number(n < 0 ? lines.size() - 1 : n) + "\r\n";
    for (const QByteArray& l : lines)
        text += l + "\r\n";
    return text;
}

TEST(ExecFile, ReadsEveryFieldInTheMastersOrder)
{
    std::vector<RouteRecord> legs;
    ExecFile::Error error;
    ASSERT_TRUE(ExecFile::Parse(File({Line("EGLL", 51.47, -0.46, "RWY"), Line("BIGGINX", 51.33, 0.03),
                                      Line("E/D", 52, 4.5, "PRF")}),
                                legs, error))
        << error.Text().toStdString();
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[0].Ident, "EGLL ");
    EXPECT_EQ(legs[1].Ident, "BIGGI");  // cut to five
    EXPECT_EQ(legs[2].Ident, "E/D  ");
    const RouteRecord& r = legs[1];
    EXPECT_EQ(r.Name, "NAME BIGGINX");
    EXPECT_EQ(r.Remark, "");
    EXPECT_FLOAT_EQ(r.Freq, 113.9f);
    EXPECT_FLOAT_EQ(r.CrsOut, 10);
    EXPECT_FLOAT_EQ(r.CrsIn, 20);
    EXPECT_FLOAT_EQ(r.TT, 15);
    EXPECT_FLOAT_EQ(r.Var, 2.5f);
    EXPECT_FLOAT_EQ(r.MH, 12.5f);
    EXPECT_FLOAT_EQ(r.DxInt, 30);
    EXPECT_FLOAT_EQ(r.DxAc, 130);
    EXPECT_FLOAT_EQ(r.Time, 0.1f);
    EXPECT_FLOAT_EQ(r.TmAc, 0.2f);
    EXPECT_FLOAT_EQ(r.GS, 420);
    EXPECT_FLOAT_EQ(r.TAS, 450);
    EXPECT_EQ(r.Alt, 35000);
    EXPECT_FLOAT_EQ(r.WCA, -3.5f);
    EXPECT_EQ(r.MHWhole, 13);
    EXPECT_EQ(r.Type, "INT");
    EXPECT_EQ(r.Color, 0xFF00FF);
    EXPECT_FLOAT_EQ(r.Lat, 51.33f);
    EXPECT_FLOAT_EQ(r.Lon, 0.03f);
    EXPECT_EQ(r.VertexLat, 0);  // the vertex is not taken
    EXPECT_EQ(legs[2].Type, "PRF");
}

TEST(ExecFile, ToleratesLineEndsQuotesAndControlCharacters)
{
    std::vector<RouteRecord> legs;
    ExecFile::Error error;
    QByteArray text = "1\n" + Line("\"AB\x01" "C\"", 1, 2) + "\n" + Line("DEF", 3, 4) + "\n\n\n";
    ASSERT_TRUE(ExecFile::Parse(text, legs, error)) << error.Text().toStdString();
    EXPECT_EQ(legs[0].Ident, "ABC  ");
    EXPECT_FLOAT_EQ(legs[1].Lon, 4);
}

TEST(ExecFile, AFaultyFileIsRefusedWholeAndSaysWhere)
{
    const QByteArray good = Line("AAA", 1, 1);
    QByteArray fields25 = good;
    fields25.truncate(fields25.lastIndexOf(','));
    const struct {
        const char* what;
        QByteArray text;
        int line;
    } cases[] = {
        {"empty", "", 0},
        {"count only", "0\r\n", 0},
        {"short", File({good, good}, 2), 0},
        {"longer than announced", File({good, good, good}, 1), 4},
        {"huge count", File({good}, 100000), 1},
        {"negative count", "-2\r\n" + good + "\r\n", 1},
        {"count not a number", "two\r\n" + good + "\r\n", 1},
        {"25 fields", File({good, fields25}), 3},
        {"27 fields", File({good + ",9"}), 2},
        {"garbled number", File({Line("AAA", 1, 1).replace("113.9", "11x")}), 2},
        {"empty number", File({Line("AAA", 1, 1).replace(",35000,", ", ,")}), 2},
        {"not finite", File({Line("AAA", 1, 1).replace("420", "inf")}), 2},
        {"nan", File({Line("AAA", 1, 1).replace("420", "nan")}), 2},
        {"altitude beyond a Long", File({Line("AAA", 1, 1).replace("35000", "3e10")}), 2},
        {"heading beyond an Integer", File({Line("AAA", 1, 1).replace(",13,", ",40000,")}), 2},
        {"latitude off the globe", File({Line("AAA", 91, 1)}), 2},
        {"single overflow", File({Line("AAA", 1, 1).replace("450", "1e40")}), 2},
    };
    for (const auto& c : cases) {
        std::vector<RouteRecord> legs(2);
        legs[0].SetIdent("KEEP");
        ExecFile::Error error;
        EXPECT_FALSE(ExecFile::Parse(c.text, legs, error)) << c.what;
        EXPECT_EQ(error.line, c.line) << c.what << ": " << error.Text().toStdString();
        EXPECT_FALSE(error.message.isEmpty()) << c.what;
        ASSERT_EQ(legs.size(), 2u) << c.what;
        EXPECT_EQ(legs[0].Ident, "KEEP ") << c.what;
    }
}

TEST(RouteRecord, IdentIsFiveCharacters)
{
    RouteRecord r;
    EXPECT_EQ(r.Ident, "     ");
    r.SetIdent("ABCDEF");
    EXPECT_EQ(r.Ident, "ABCDE");
    r.SetIdent("E/D");
    EXPECT_EQ(r.Ident, "E/D  ");
    ASSERT_FALSE(RouteLegs().empty());
}

}  // namespace
