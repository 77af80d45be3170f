#include <gtest/gtest.h>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <atomic>
#include <thread>
#include "client/planning/RouteLegs.h"
#include "common/classic/Regional.h"
#include "common/fmsfiles/ExecFile.h"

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
    ASSERT_TRUE(ExecFile::Parse(
        File({Line("EGLL", 51.47, -0.46, "RWY"), Line("BIGGI", 51.33, 0.03), Line("E/D", 52, 4.5, "PRF")}), legs,
        error))
        << error.Text().toStdString();
    ASSERT_EQ(legs.size(), 3u);
    EXPECT_EQ(legs[0].Ident, "EGLL ");
    EXPECT_EQ(legs[1].Ident, "BIGGI");
    EXPECT_EQ(legs[2].Ident, "E/D  ");
    const RouteRecord& r = legs[1];
    EXPECT_EQ(r.Name, "NAME BIGGI");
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
    QByteArray text = "1\n" +
                      Line(
                          "\"AB\x01"
                          "C\"",
                          1, 2) +
                      "\n" + Line("DEF", 3, 4) + "\n\n\n";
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
        {"ident over five characters", File({good, Line("BIGGINX", 1, 1)}), 3},
        {"name over 64 characters", File({good, Line("AAA", 1, 1).replace("NAME AAA", QByteArray(65, 'N'))}), 3},
        {"remark over 64 characters",
         File({Line("AAA", 1, 1).replace(",,113.9", "," + QByteArray(65, 'R') + ",113.9")}), 2},
        {"type over 64 characters", File({Line("AAA", 1, 1, QByteArray(65, 'T'))}), 2},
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

// A file that is not an EXEC at all (another file behind a link, a binary
// file): the fault names the line and the reason, and quotes at most a short
// excerpt of plain characters.
TEST(ExecFile, AFaultQuotesNoMoreThanAShortPlainExcerpt)
{
    const QByteArray secret = "root:x:0:0:root:/root:/bin/bash-and-much-more-of-the-first-line";
    const QByteArray cases[] = {
        secret + "\r\n",
        "0\r\n" + secret + "," + QByteArray(24, ',') + "\r\n",
        "0\r\nA\x01\x02\xff\xfe\x1b[31m,N,," + QByteArray("\xe2\x80\xae", 3) +
            "x,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,INT,1,1,1,0,0\r\n",
    };
    for (const QByteArray& text : cases) {
        std::vector<RouteRecord> legs;
        ExecFile::Error error;
        ASSERT_FALSE(ExecFile::Parse(text, legs, error));
        const QString said = error.Text();
        EXPECT_FALSE(said.contains("bin/bash")) << said.toStdString();
        for (const QChar c : said)
            EXPECT_TRUE(c.unicode() >= 0x20 && c.unicode() < 0x7f) << said.toStdString();
    }
}

RouteRecord Point(const QString& ident, const QString& type, float lat, float lon)
{
    RouteRecord r;
    r.SetIdent(ident);
    r.Name = QStringLiteral("NAME ") + ident;
    r.Type = type;
    r.Lat = lat;
    r.Lon = lon;
    r.DxAc = 123.456789f;
    r.Freq = 0.00001f;
    r.TAS = 12345678.0f;
    r.Alt = -150;
    r.MHWhole = 271;
    r.Color = 0xFFFF00;
    r.VertexLat = 0.5f;
    return r;
}

TEST(ExecFile, WritesTheMastersLinesWhateverTheRegion)
{
    const Regional saved = Regional::Current();
    Regional::Current().Decimal = QLatin1Char(',');
    Regional::Current().Thousands = QLatin1Char('.');
    const std::vector<RouteRecord> legs = {Point("EBBR", "RWY    ", 50.9f, 4.5f),
                                           Point("T/C", "PRF    ", -33.25f, -70.125f)};
    const QByteArray text = ExecFile::Format(legs);
    Regional::Current() = saved;
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 4);  // count, two records, the empty rest after the last CR LF
    EXPECT_EQ(lines[0], " 1 \r");
    const QList<QByteArray> f = lines[2].chopped(1).split(',');
    ASSERT_EQ(f.size(), ExecFile::kFields);
    EXPECT_EQ(f[0], "T/C  ");
    EXPECT_EQ(f[3], "1E-05");
    EXPECT_EQ(f[10], "123.4568");
    EXPECT_EQ(f[16], "1.234568E+07");
    EXPECT_EQ(f[17], "-150");
    EXPECT_EQ(f[19], "271");
    EXPECT_EQ(f[20], "PRF    ");
    EXPECT_EQ(f[21], "16776960");
    EXPECT_EQ(f[22], "-33.25");
    EXPECT_EQ(f[23], "-70.125");
    EXPECT_EQ(f[24], "28.647888959341");
    EXPECT_EQ(f[25], "0");

    std::vector<RouteRecord> back;
    ExecFile::Error error;
    ASSERT_TRUE(ExecFile::Parse(text, back, error)) << error.Text().toStdString();
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Ident, "T/C  ");
    EXPECT_FLOAT_EQ(back[1].DxAc, 123.4568f);
    EXPECT_EQ(back[0].Type, "RWY");  // items are read without their blanks
}

TEST(ExecFile, ACommaInATextIsWrittenAsABlank)
{
    RouteRecord r = Point("AB", "VOR", 1, 2);
    r.Name = QStringLiteral("BRUSSELS, NATIONAL");
    const QByteArray text = ExecFile::Format({r});
    EXPECT_EQ(text.split('\n')[1].split(',').size(), ExecFile::kFields);
    EXPECT_TRUE(text.contains(",BRUSSELS  NATIONAL,"));
    EXPECT_EQ(ExecFile::Format({RouteRecord{}}).left(5), " 0 \r\n");
}

TEST(ExecFile, TextsUpToTheLimitAreTakenAndLongerOnesWrittenCut)
{
    std::vector<RouteRecord> legs;
    ExecFile::Error error;
    const QByteArray longest(ExecFile::kMaxText, 'N');
    ASSERT_TRUE(ExecFile::Parse(File({Line("AAA", 1, 1).replace("NAME AAA", longest)}), legs, error))
        << error.Text().toStdString();
    EXPECT_EQ(legs[0].Name, QString::fromLatin1(longest));

    // Our own writer never produces a file its readers refuse.
    RouteRecord r = Point("AB", QString(80, QLatin1Char('T')), 1, 2);
    r.Name = QString(100, QLatin1Char('N'));
    r.Remark = QString(70, QLatin1Char('R'));
    ASSERT_TRUE(ExecFile::Parse(ExecFile::Format({r}), legs, error)) << error.Text().toStdString();
    EXPECT_EQ(legs[0].Name, QString(ExecFile::kMaxText, QLatin1Char('N')));
    EXPECT_EQ(legs[0].Remark, QString(ExecFile::kMaxText, QLatin1Char('R')));
    EXPECT_EQ(legs[0].Type, QString(ExecFile::kMaxText, QLatin1Char('T')));
}

// The master rewrites EXEC while the other cockpits and the server read it:
// a reader running all the while finds the old plan or the new one, whole,
// never a part of one and never no file.
TEST(ExecFile, AReaderDuringWritesSeesOnlyWholeFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EXEC"));
    std::vector<RouteRecord> small, large;
    for (int i = 0; i < 3; ++i)
        small.push_back(Point(QStringLiteral("S%1").arg(i), "VOR", 1, 1));
    for (int i = 0; i < 400; ++i)
        large.push_back(Point(QStringLiteral("L%1").arg(i), "INT", 2, 2));
    QString error;
    ASSERT_TRUE(ExecFile::Write(path, small, error)) << error.toStdString();

    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    QStringList faults;  // the reader's, looked at after it ended
    std::thread reader([&] {
        while (!stop) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                faults << QStringLiteral("no file");
                continue;
            }
            std::vector<RouteRecord> legs;
            ExecFile::Error parseError;
            if (!ExecFile::Parse(f.readAll(), legs, parseError))
                faults << parseError.Text();
            else if (legs.size() != small.size() && legs.size() != large.size())
                faults << QStringLiteral("%1 records").arg(legs.size());
            ++reads;
        }
    });
    // Enough writes that many reads fall on them, and a bound if reads stall.
    for (int i = 0; i < 2000 && (i < 200 || reads < 200); ++i) {
        if (!ExecFile::Write(path, i % 2 ? small : large, error)) {
            ADD_FAILURE() << error.toStdString();
            break;
        }
    }
    stop = true;
    reader.join();
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faulty reads, first: " << faults.value(0).toStdString();
}

TEST(ExecFile, AFailedWriteKeepsThePreviousFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EXEC"));
    QString error;
    ASSERT_TRUE(ExecFile::Write(path, {Point("OLD", "VOR", 1, 1)}, error)) << error.toStdString();
    // The share gone: the folder is not there any more.
    EXPECT_FALSE(ExecFile::Write(dir.filePath(QStringLiteral("gone/EXEC")), {Point("NEW", "VOR", 1, 1)}, error));
    EXPECT_FALSE(error.isEmpty());
    // A folder that cannot be written: the old file stays as it was.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool refused = !ExecFile::Write(path, {Point("NEW", "VOR", 1, 1)}, error);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<RouteRecord> legs;
    ExecFile::Error parseError;
    ASSERT_TRUE(ExecFile::Parse(file.readAll(), legs, parseError));
    if (refused) {  // root may write anyway
        EXPECT_EQ(legs[0].Ident, "OLD  ");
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
