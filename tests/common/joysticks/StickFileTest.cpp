#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "TestSupport.h"
#include "common/classic/Regional.h"
#include "common/joysticks/StickFile.h"

namespace {

const char* const kFull =
    "X-Axis, 999,0,0,0,1,0,33,66,1,1,1,1\r\n"
    "Y-Axis, 22,5,1,0,1,10,25,75,0.5,1,2,0\r\n"
    "Z-Axis, 51,100,0,0,3,0,33,0,0.01,0,0,1\r\n"
    "R-Axis, 0,0,0,0,1,0,33,66,1,1,1,1\r\n"
    "Button-1,46,0,1\r\n"
    "Button-2,3066,1,1\r\n"
    "Button-3,12,0,1\r\n"
    "Button-4,13,0,4\r\n"
    "Button-5,101\r\nButton-6,0\r\nButton-7,0\r\nButton-8,0\r\nButton-9,0\r\nButton-10,0\r\n"
    "Button-11,0\r\nButton-12,0\r\nButton-13,0\r\nButton-14,0\r\nButton-15,2081\r\n";

QByteArray Replace(int line, const QByteArray& with)
{
    QList<QByteArray> lines = QByteArray(kFull).split('\n');
    lines[line] = with + "\r";
    return lines.join('\n');
}

}  // namespace

TEST(StickFile, ReadsEveryField)
{
    const StickFile::ReadResult r = StickFile::Parse(kFull);
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    const StickSettings& s = *r.settings;
    EXPECT_EQ(s.axes[0].CommandCode, QStringLiteral("999"));
    EXPECT_EQ(s.axes[1].CommandCode, QStringLiteral("22"));
    EXPECT_EQ(s.axes[1].NullZone, QStringLiteral("5"));
    EXPECT_EQ(s.axes[1].Damping, 1);
    EXPECT_EQ(s.axes[1].Invert, 0);
    EXPECT_FLOAT_EQ(s.axes[1].Curve.y1, 10);
    EXPECT_FLOAT_EQ(s.axes[1].Curve.m1, 0.5f);
    EXPECT_FLOAT_EQ(s.axes[2].Curve.x3, 0);
    EXPECT_EQ(s.axes[2].Acceleration, QStringLiteral("3"));
    EXPECT_EQ(s.buttons[1].CommandCode, 3066);
    EXPECT_EQ(s.buttons[1].ButtonKind, ButtonSetting::Switch);
    EXPECT_EQ(s.buttons[3].Acceleration, 4);
    EXPECT_EQ(s.extraButtonCodes[0], 101);
    EXPECT_EQ(s.extraButtonCodes[10], 2081);
    EXPECT_EQ(s.ButtonMode(), 0);
    EXPECT_FALSE(s.AxisEncoderMode());
}

TEST(StickFile, ShortAxisAndButtonLinesTakeTheDefaults)
{
    QByteArray bytes = Replace(0, "X-Axis, 999,5,1");
    QList<QByteArray> lines = bytes.split('\n');
    lines[4] = "Button-1,46,0\r";
    const StickFile::ReadResult r = StickFile::Parse(lines.join('\n'));
    ASSERT_TRUE(r.settings) << r.error.toStdString();
    const AxisSetting& a = r.settings->axes[0];
    EXPECT_EQ(a.NullZone, QStringLiteral("5"));
    EXPECT_EQ(a.Damping, 1);
    EXPECT_EQ(a.EncoderPair, QStringLiteral("0"));
    EXPECT_EQ(a.Acceleration, QStringLiteral("1"));
    EXPECT_EQ(a.Curve, ResponseCurve{});
    EXPECT_EQ(a.Invert, 1);
    EXPECT_EQ(r.settings->buttons[0].Acceleration, 1);
    // Written back, the short line becomes a full one.
    EXPECT_TRUE(StickFile::Format(*r.settings).startsWith("X-Axis, 999,5,1,0,1,0,33,66,1,1,1,1\r\n"));
    // A twelve-field line keeps its curve and inverts.
    const StickFile::ReadResult twelve = StickFile::Parse(Replace(1, "Y-Axis, 22,5,1,0,1,10,25,75,0.5,1,2"));
    ASSERT_TRUE(twelve.settings);
    EXPECT_FLOAT_EQ(twelve.settings->axes[1].Curve.m3, 2);
    EXPECT_EQ(twelve.settings->axes[1].Invert, 1);
}

TEST(StickFile, FaultsNameTheLineAndGiveNoSettings)
{
    struct Case {
        QByteArray bytes;
        const char* inError;
    };
    QByteArray cut = kFull;
    cut.truncate(cut.indexOf("Button-12"));
    const Case cases[] = {
        {cut, "line 16"},
        {QByteArray(), "line 1"},
        {Replace(0, "X-Axis, abc,0,0"), "line 1"},
        {Replace(1, "Y-Axis, 22"), "line 2"},
        {Replace(2, "Z-Axis, 51,100,0,0,3,0,33"), "line 3"},
        {Replace(3, "R-Axis, 0,-5,0"), "line 4"},
        {Replace(3, "R-Axis, 0,0,0,0,1,0,33,66,1,x,1,1"), "line 4"},
        {Replace(5, "Button-2,99999,1"), "line 6"},
        {Replace(7, "Button-4"), "line 8"},
        {Replace(8, "Button-5"), "line 9"},
        {Replace(9, "Button-6,1.5"), "line 10"},
    };
    for (const Case& c : cases) {
        const StickFile::ReadResult r = StickFile::Parse(c.bytes);
        EXPECT_FALSE(r.settings) << c.inError;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.inError))) << r.error.toStdString();
    }
}

TEST(StickFile, WriteReadWriteGivesTheSameBytesWhateverTheRegion)
{
    const Regional saved = Regional::Current();
    Regional::Current().Decimal = QLatin1Char(',');
    Regional::Current().Thousands = QLatin1Char('.');
    QTemporaryDir dir;
    const QString path = StickFile::PathFor(dir.path() + "/", 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("stick"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Longer than the new content: nothing of it may stay behind.
        f.write(QByteArray(kFull) + QByteArray(400, 'x'));
    }
    StickSettings s = *StickFile::Parse(kFull).settings;
    s.axes[3].Curve.m2 = 0.75f;
    EXPECT_EQ(StickFile::Write(path, s), QString());
    const StickFile::ReadResult first = StickFile::Read(path);
    ASSERT_TRUE(first.settings) << first.error.toStdString();
    EXPECT_EQ(*first.settings, s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("R-Axis, 0,0,0,0,1,0,33,66,1,0.75,1,1\r\n"));
    EXPECT_EQ(bytes.count('\n'), 19);
    ASSERT_EQ(StickFile::Write(path, *first.settings), QString());
    f.seek(0);
    EXPECT_EQ(f.readAll(), bytes);
    Regional::Current() = saved;
}

TEST(StickFile, MissingFileIsNeitherReadNorMade)
{
    QTemporaryDir dir;
    const QString path = StickFile::PathFor(dir.path() + "/", 3);
    EXPECT_TRUE(path.endsWith("/stick/stick3.cfg"));
    const StickFile::ReadResult r = StickFile::Read(path);
    EXPECT_FALSE(r.settings);
    EXPECT_EQ(r.error, path + " not found");
    EXPECT_EQ(StickFile::Write(path, StickSettings{}), path + " not found");
    EXPECT_FALSE(QFile::exists(path));
}

// A cockpit made from any installed folder finds a readable file for every stick.
TEST(StickFile, EverySampleCockpitAndTemplateCarriesTheEightStickFiles)
{
    QStringList folders;
    for (const char* parent : {"Vantrel/Cockpits", "Vantrel/templates"}) {
        const QDir dir(DataPath(QString::fromLatin1(parent)));
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            folders << dir.filePath(name) + "/";
    }
    ASSERT_GE(folders.size(), 3);
    for (const QString& folder : folders) {
        for (int n = 0; n < 8; ++n) {
            const StickFile::ReadResult r = StickFile::Read(StickFile::PathFor(folder, n));
            EXPECT_TRUE(r.settings) << r.error.toStdString();
        }
    }
}

// Curve numbers of any size a file may hold: what is written of them reads
// back to the same settings and is written the same again.
TEST(StickFile, CurveNumbersWrittenReadBackToThemselves)
{
    for (const char* numbers :
         {"1E+28,8.102389E+15,1,1,1", "0.0009765625,8.589973E+09,1,1,1", "9.999999E-04,3.4E+38,-1E-30,1,1",
          "000000000000010000000080000400000000000012,8102389400760776,1,1,1"}) {
        const QByteArray line = QByteArray("Z-Axis, 0,0,1,0,33,606,") + numbers + ",1";
        const StickFile::ReadResult r = StickFile::Parse(Replace(2, line));
        ASSERT_TRUE(r.settings) << numbers << ": " << r.error.toStdString();
        const QByteArray bytes = StickFile::Format(*r.settings);
        const StickFile::ReadResult again = StickFile::Parse(bytes);
        ASSERT_TRUE(again.settings) << numbers;
        EXPECT_EQ(StickFile::Format(*again.settings), bytes) << numbers;
        EXPECT_EQ(*again.settings, *r.settings) << numbers;
    }
}
