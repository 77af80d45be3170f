#include <gtest/gtest.h>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include "TestSupport.h"
#include "common/log/Log.h"

TEST(Log, AppendsOneLinePerCallInWindows1252WithItsTime)
{
    TempFolder dir;
    Log::SetPath(dir.File("log.txt"));
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1);
    EXPECT_TRUE(WriteLog("Init Eng: Overflow"));
    EXPECT_TRUE(WriteLog(QString::fromUtf8("Zürich €")));
    const QByteArray text = dir.Read("log.txt");
    const QList<QByteArray> lines = text.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[2].isEmpty());
    const QRegularExpression stamped(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} "));
    for (int i = 0; i < 2; ++i) {
        const QString line = QString::fromLatin1(lines[i]);
        EXPECT_TRUE(stamped.match(line).hasMatch()) << line.toStdString();
        EXPECT_TRUE(line.endsWith('\r'));
        const QDateTime when = QDateTime::fromString(line.left(23), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        EXPECT_TRUE(when >= before && when <= QDateTime::currentDateTime()) << line.toStdString();
    }
    EXPECT_EQ(lines[0].mid(24), QByteArray("Init Eng: Overflow\r"));
    EXPECT_EQ(lines[1].mid(24), QByteArray("Z\xFCrich \x80\r"));
}

TEST(Log, TextOfALineLeavesItsTimeOut)
{
    const struct {
        const char* line;
        const char* text;
    } cases[] = {
        {"2026-12-18T09:10:11.123 Start", "Start"},
        {"2026-12-18T09:10:11.123 ", ""},
        {"Start", "Start"},  // no time: as it is
        {"2026-12-18 09:10:11.123 Start", "2026-12-18 09:10:11.123 Start"},
        {"2026-12-18T09:10:11.12 Start", "2026-12-18T09:10:11.12 Start"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::TextOf(c.line), c.text) << c.line;
}

TEST(Log, UnwritableLogIsReportedToTheCaller)
{
    TempFolder dir;
    Log::SetPath(dir.File("missing/folder/log.txt"));
    EXPECT_FALSE(WriteLog("line"));
    EXPECT_FALSE(dir.Exists("missing"));
}

TEST(Log, ANewRunKeepsTheEarlierRunsLogsAndDropsTheOldest)
{
    TempFolder dir;
    const QString path = dir.File("log.txt");
    // Eight runs; each writes its number.
    for (int run = 1; run <= 8; ++run) {
        Log::StartRun(path);
        EXPECT_EQ(Log::Path(), path);
        ASSERT_TRUE(WriteLog("run " + QString::number(run)));
    }
    EXPECT_EQ(Log::TextOf(QString::fromLatin1(dir.Read("log.txt")).trimmed()), "run 8");
    for (int kept = 1; kept <= Log::kKeptRuns; ++kept)
        EXPECT_EQ(Log::TextOf(QString::fromLatin1(dir.Read("log.txt." + QString::number(kept))).trimmed()),
                  "run " + QString::number(8 - kept));
    EXPECT_FALSE(QFile::exists(path + "." + QString::number(Log::kKeptRuns + 1)));
    // The first run with no log before it keeps nothing.
    TempFolder fresh;
    Log::StartRun(fresh.File("log.txt"));
    EXPECT_FALSE(QFile::exists(fresh.File("log.txt.1")));
}

TEST(Log, LinesHeldForARunOpenItsLog)
{
    TempFolder dir;
    Log::HoldForRun("Program folder /home/pilot/.local/share/kordex made from the sample folder /usr/share/x");
    Log::HoldForRun("");  // nothing to say: no line
    Log::StartRun(dir.File("log.txt"));
    ASSERT_TRUE(WriteLog("Checking system files..."));
    const QList<QByteArray> lines = dir.Read("log.txt").trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith("made from the sample folder /usr/share/x\r"));
    // Held once: the next run does not say it again.
    Log::StartRun(dir.File("log.txt"));
    ASSERT_TRUE(WriteLog("next"));
    EXPECT_EQ(dir.Read("log.txt").trimmed().split('\n').size(), 1);
}

// A text from outside becomes one line: no control character stays, nothing
// is lost from a short text, a long one is cut and says so.
TEST(Log, OutsideTextIsOneBoundedLine)
{
    const struct {
        QString text;
        int maxChars;
        QString line;
    } cases[] = {
        {"plain text, with \\\\PC\\share and é", 200, "plain text, with \\\\PC\\share and é"},
        {"a\r\nforged line", 200, "a\\r\\nforged line"},
        {QString("nul") + QChar(0) + "\t\x1B\x7F" + QChar(0x85) + QChar(0x2028), 200,
         "nul\\x00\\t\\x1B\\x7F\\x85\\u2028"},
        {"abcdef", 3, "abc... (3 more characters)"},
        {"", 10, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Log::OutsideText(c.text, c.maxChars), c.line) << c.text.toStdString();
}
