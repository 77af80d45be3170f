#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "TridomoTestSupport.h"
#include "common/ini/PrivateProfile.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/model/TextTextureBudget.h"
#include "tridomo/model/TicCounts.h"
#include "tridomo/model/clsReadWrite.h"

namespace {

// The same sections and keys, texts equal and numbers equal up to the drift
// of the two degree factors (a few units in the 15th digit per save).
void ExpectSameKeys(const IniContent& actual, const IniContent& expected)
{
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto section = expected.begin(); section != expected.end(); ++section) {
        const auto& got = actual.value(section.key());
        EXPECT_EQ(got.keys(), section.value().keys()) << "[" << section.key().toStdString() << "]";
        for (auto key = section.value().begin(); key != section.value().end(); ++key) {
            const QString value = got.value(key.key());
            double a = 0, b = 0;
            bool number = false;
            try {
                number = clsReadWrite::IsNumber(value, &a) && clsReadWrite::IsNumber(key.value(), &b);
            } catch (const RuntimeError&) {
            }
            const std::string where = "[" + section.key().toStdString() + "] " + key.key().toStdString();
            if (number)
                EXPECT_NEAR(a, b, 1e-12 * std::max(1.0, std::fabs(b))) << where;
            else
                EXPECT_EQ(value, key.value()) << where;
        }
    }
}

class GaugeFile : public ::testing::Test {
protected:
    GaugeFile() { tree.Prepare(m); }
    IniContent File(const QString& name) const
    {
        QFile f(tree.Gauge(name));
        return f.open(QIODevice::ReadOnly) ? ParseIni(f.readAll()) : IniContent();
    }
    ScopedScriptedDialogs dialogs;
    GaugeTree tree;
    UserTridomo m;
};

}  // namespace

TEST_F(GaugeFile, ReadsEveryKindOfElement)
{
    m.SetCaptionID(5);
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(m.ReadWarnings().isEmpty());
    // The element selectors are back at 0; fonts and scales stand at the
    // last section read.
    EXPECT_EQ(m.CaptionID(), 0);
    EXPECT_EQ(m.FontID(), 1);
    EXPECT_EQ(m.ScaleID(), 1);
    EXPECT_EQ(m.CodeBase(), "B737");
    EXPECT_EQ(m.Needles(), 2);
    EXPECT_EQ(m.tics(), 2);
    EXPECT_EQ(m.BitmapPath(), tree.Root() + "\\GBmp\\Boeing\\ASI_A_LCD");
    EXPECT_EQ(m.MapBitmapPath(), tree.Root() + "\\MBmp\\Boeing\\");
    EXPECT_FLOAT_EQ(m.CameraDistanceFactor(), 1.4142135f);
    EXPECT_EQ(m.ControlLeft(), 240);
    EXPECT_TRUE(m.AdfInRmiMode());
    EXPECT_EQ(static_cast<uint32_t>(m.BackColorA()), 0xFF000000u);

    // Pictures: a usable file, an empty key (the folder itself), a missing
    // file, "0", and an upper-case extension.
    EXPECT_TRUE(m.HasBackImage());
    EXPECT_EQ(m.MaskPicture(), m.BitmapPath() + "\\");
    EXPECT_FALSE(m.HasMaskImage());
    EXPECT_TRUE(m.HasFrameImage());
    m.SetIconID(0);
    EXPECT_FALSE(m.HasIconImage());
    EXPECT_EQ(static_cast<uint32_t>(m.IconColorA()) >> 24, 128u);  // the opacity came first
    m.SetHubID(0);
    EXPECT_FALSE(m.HasHubImage());
    m.SetBugID(0);
    EXPECT_FALSE(m.HasBugImage());
    EXPECT_NEAR(m.BugValue(), 45, 1e-9);  // scales still 360 for 360 while reading

    m.SetAnnularID(1);  // a black band stays opaque
    EXPECT_EQ(static_cast<uint32_t>(m.AnnularColorA()), 0xFF000000u);

    m.SetCaptionID(1);
    EXPECT_EQ(m.Caption(), "IAS, 1,5");
    EXPECT_EQ(m.CaptionAlign(), "R");
    EXPECT_EQ(m.CaptionXRight(), "12.5");
    m.SetFontID(0);
    EXPECT_TRUE(m.FontBold());
    EXPECT_TRUE(m.FontUnderline());

    m.SetNeedleID(0);
    EXPECT_TRUE(m.HasNeedleImage());
    EXPECT_TRUE(m.NeedleHasSens());
    EXPECT_EQ(m.NeedleM4(), 0.125f);
    EXPECT_TRUE(m.NeedleSmoothing());
    EXPECT_EQ(m.NeedleParameter(), "12");
    EXPECT_EQ(m.DigitalElements().Slot(0)->Caption(), "0");
    m.SetNeedleID(1);
    EXPECT_FALSE(m.NeedleHasSens());  // the straight curve of its 300 scale
    EXPECT_EQ(m.NeedleX2(), 100);
    EXPECT_EQ(m.NeedleX3(), 150);
    EXPECT_EQ(m.NeedleX4(), 225);
    EXPECT_EQ(m.NeedleM1(), 1);
    EXPECT_EQ(m.NeedleStopValue(), -10);
    EXPECT_NEAR(m.NeedleValue() * 57.295777918682, 30, 1e-9);

    m.SetTicID(1);
    EXPECT_EQ(m.TicLabelRepeat(), 1);
    EXPECT_EQ(m.TicLabels(), 3);
    EXPECT_EQ(m.LabelValue(Variant::FromInteger(1)), "N");
    EXPECT_EQ(m.TicDecimals(), 1);
    EXPECT_EQ(static_cast<uint32_t>(m.TicColorA()), 0x80FF0000u);
}

TEST_F(GaugeFile, FieldOfViewSetsTheCameraDistance)
{
    struct Case {
        const char* degrees;
        float factor;
    };
    for (const Case c : {Case{"45", 1.0f}, Case{"30", 1.4142135f}, Case{"60", 0.8164966f}}) {
        PrivateProfile::WriteString("Meta", "GaugeFieldOfView", c.degrees, tree.Gauge("ASI1"));
        m.ReadIniFile("ASI1");
        EXPECT_FLOAT_EQ(m.CameraDistanceFactor(), c.factor) << c.degrees;
    }
    PrivateProfile::WriteString("Meta", "GaugeFieldOfView", "0", tree.Gauge("ASI1"));
    ExpectError(ErrDivisionByZero, [&] { m.ReadIniFile("ASI1"); });
}

TEST_F(GaugeFile, TextureSetDropsOneTrailingDigit)
{
    struct Case {
        const char* file;
        const char* set;
    };
    for (const Case c : {Case{"PFD12", "PFD1_A_LCD"}, Case{"ASI", "ASI_A_LCD"}, Case{"N1", "N_A_LCD"}}) {
        tree.Write(QStringLiteral("Cockpits/Test/gauges1/%1.ini").arg(c.file),
                   tree.Read("Cockpits/Test/gauges1/ASI1.ini"));
        m.ReadIniFile(c.file);
        EXPECT_TRUE(m.BitmapPath().endsWith(QStringLiteral("\\Boeing\\") + c.set)) << m.BitmapPath().toStdString();
    }
}

TEST_F(GaugeFile, OldLayoutMigratesItsAircraftType)
{
    ASSERT_TRUE(m.ReadIniFile("Old2"));
    EXPECT_EQ(m.CodeBase(), "Airbus");
    EXPECT_EQ(m.AircraftType(), "");  // the property is not touched
    EXPECT_TRUE(m.BitmapPath().endsWith("\\Old_B_CRT"));
    const IniContent file = File("Old2");
    EXPECT_EQ(file["meta"]["aircrafttype"], "");
    EXPECT_EQ(file["meta"]["codebase"], "Airbus");
    // The layout's own defaults: an empty caption is one blank, centred by
    // CaptionCenter; no mask colour is black.
    m.SetCaptionID(0);
    EXPECT_EQ(m.Caption(), " ");
    EXPECT_EQ(m.CaptionAlign(), "C");
    EXPECT_EQ(m.MaskColor(), 0);

    PrivateProfile::WriteString("Meta", "CodeBase", "Changed", tree.Gauge("Old2"));
    m.ReadIniFile("Old2");
    EXPECT_EQ(m.CodeBase(), "Changed");  // now taken from the file
}

// A gauge read and written back keeps every key, whatever the region.
class GaugeRoundTrip : public GaugeFile, public ::testing::WithParamInterface<char> {};

TEST_P(GaugeRoundTrip, WholeFile)
{
    RegionalGuard region(QLatin1Char(GetParam()), QLatin1Char(GetParam() == '.' ? ',' : '.'));
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    m.SetCaptionID(1);
    ASSERT_TRUE(m.WriteIniFile("Copy", true));
    EXPECT_EQ(m.CaptionID(), 0);
    ExpectSameKeys(File("Copy"), File("ASI1"));

    UserTridomo again;
    tree.Prepare(again);
    ASSERT_TRUE(again.ReadIniFile("Copy"));
    ASSERT_TRUE(again.WriteIniFile("Copy2", true));
    ExpectSameKeys(File("Copy2"), File("ASI1"));
}

TEST_P(GaugeRoundTrip, ByGroup)
{
    RegionalGuard region(QLatin1Char(GetParam()), QLatin1Char(GetParam() == '.' ? ',' : '.'));
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    const QString groups[] = {"Meta",  "Panel", "Annulars", "Back",    "Bugs",   "Captions", "Fonts",
                              "Frame", "Hubs",  "Icons",    "Needles", "Scales", "Tics"};
    for (const QString& group : groups)
        ASSERT_TRUE(m.WriteIniSection(group, tree.Gauge("Groups")));
    IniContent expected = File("ASI1");
    expected.remove("private");  // no group writes it
    ExpectSameKeys(File("Groups"), expected);

    // Over the original, every key stays.
    for (const QString& group : groups)
        ASSERT_TRUE(m.WriteIniSection(group, tree.Gauge("ASI1")));
    QFile fixture(FixturePath("tridomo/Cockpits/Test/gauges1/ASI1.ini"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const IniContent original = ParseIni(fixture.readAll());
    ExpectSameKeys(File("ASI1"), original);
}

INSTANTIATE_TEST_SUITE_P(Regions, GaugeRoundTrip, ::testing::Values('.', ','),
                         [](const auto& test) { return test.param == '.' ? "DotDecimal" : "CommaDecimal"; });

TEST_F(GaugeFile, WithoutKillFileUnwrittenKeysStay)
{
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    PrivateProfile::WriteString("Needle0", "Note", "mine", tree.Gauge("ASI1"));
    PrivateProfile::WriteString("Caption7", "Caption", "surplus", tree.Gauge("ASI1"));
    ASSERT_TRUE(m.WriteIniFile("ASI1"));
    EXPECT_EQ(File("ASI1")["needle0"]["note"], "mine");
    EXPECT_EQ(File("ASI1")["caption7"]["caption"], "surplus");
    ASSERT_TRUE(m.WriteIniFile("ASI1", true));
    EXPECT_FALSE(File("ASI1")["needle0"].contains("note"));
    EXPECT_FALSE(File("ASI1").contains("caption7"));
}

TEST_F(GaugeFile, AFailedReadLeavesTheModelAsItWas)
{
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    const TridomoModel before = m;
    struct Case {
        const char* section;
        const char* key;
        const char* value;
        int error;
        const char* where;
    };
    const Case cases[] = {
        {"Needle1", "NeedleLength", "", ErrTypeMismatch, "[Needle1] NeedleLength"},
        {"Tic0", "TicON", "maybe", ErrTypeMismatch, "[Tic0] TicON"},
        {"Meta", "Bugs", "40000", ErrOverflow, "[Meta] Bugs"},
        {"Meta", "Captions", "3", ErrTypeMismatch, "[Caption2]"},
        {"Needle0", "NeedleScaleID", "5", ErrSubscript, "[Needle0] NeedleValue"},
        {"Font1", "FontSize", "1e999", ErrOverflow, "[Font1] FontSize"},
        {"Meta", "Family", "..", ErrBadFileName, "Family"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        GaugeTree fresh;
        tree.Prepare(m);
        m.SetVantrelPath(fresh.Root());
        PrivateProfile::WriteString(c.section, c.key, c.value, fresh.Gauge("ASI1"));
        try {
            m.ReadIniFile("ASI1");
            ADD_FAILURE() << "read a broken file";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.error);
            EXPECT_TRUE(e.Description().contains(c.where)) << e.Description().toStdString();
        }
        m.SetVantrelPath(tree.Root());
        EXPECT_TRUE(m == before);
    }
}

TEST_F(GaugeFile, AMissingFileIsShownAndRaised)
{
    const TridomoModel before = m;
    ExpectError(ErrFileNotFound, [&] { m.ReadIniFile("Nothing"); });
    ASSERT_EQ(dialogs->messages.size(), 1u);
    // The path as found on this machine: one kind of separator.
    EXPECT_EQ(dialogs->messages[0].text, "Gauge File " + QString(tree.Root() + "\\" + kCockpit).replace('\\', '/') +
                                             "/Nothing.ini does not exist");
    EXPECT_TRUE(m == before);
}

TEST_F(GaugeFile, NamesFromFilesStayInsideTheirFolders)
{
    for (const char* name : {"..\\Other\\ASI1", "../ASI1", "", "a:b", "*"}) {
        SCOPED_TRACE(name);
        ExpectError(ErrBadFileName, [&] { m.ReadIniFile(name); });
        ExpectError(ErrBadFileName, [&] { m.WriteIniFile(name, true); });
    }
    EXPECT_TRUE(dialogs->messages.empty());
    for (const QString& path : {tree.Root() + "\\..\\x.ini", tree.Gauge("ASI1") + ".txt"})
        ExpectError(ErrBadFileName, [&] { m.WriteIniSection("Meta", path); });

    // An image key that climbs out of the image folder is dropped.
    tree.Write("secret.png", "");
    PrivateProfile::WriteString("Back", "BackPicture", "..\\..\\..\\secret.png", tree.Gauge("ASI1"));
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    EXPECT_EQ(m.BackPicture(), m.BitmapPath() + "\\");
    EXPECT_FALSE(m.HasBackImage());
    ASSERT_EQ(m.ReadWarnings().size(), 1);
    EXPECT_TRUE(m.ReadWarnings()[0].contains("[Back] BackPicture"));
}

TEST_F(GaugeFile, GroupWriterRules)
{
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    const QString file = tree.Gauge("New");
    for (const char* group : {"meta", "META", " Meta", "Caption", "tics"}) {
        m.SetAnnularID(2);
        EXPECT_TRUE(m.WriteIniSection(group, file));
        EXPECT_EQ(m.AnnularID(), 0);
    }
    EXPECT_FALSE(QFile::exists(file));

    EXPECT_TRUE(m.WriteIniSection("Frame", file));
    EXPECT_EQ(File("New").keys(), QStringList{"frame"});
    EXPECT_EQ(File("New")["frame"].size(), 9);

    m.SetFontID(0);
    EXPECT_TRUE(m.WriteIniSection("Fonts", file));
    EXPECT_EQ(m.FontID(), 1);

    m.SetNeedles(0);
    EXPECT_TRUE(m.WriteIniSection("Needles", tree.Gauge("Outline")));
    EXPECT_EQ(File("Outline").keys(), QStringList{"outline"});

    // A caption text changed and saved before the next frame is still drawn.
    m.SetCaptionID(0);
    m.SetCaption("MACH");
    EXPECT_TRUE(m.WriteIniSection("Captions", file));
    m.SetCaptionID(0);
    EXPECT_TRUE(m.CaptionFlag());
    EXPECT_EQ(File("New")["caption0"]["captionxright"], "");  // written for every caption
}

TEST_F(GaugeFile, AWriteThatCannotFinishLeavesTheFileAlone)
{
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    const QByteArray original = tree.Read("Cockpits/Test/gauges1/ASI1.ini");
    m.SetCaptionID(0);
    m.SetCaption("two\nlines");
    EXPECT_FALSE(m.WriteIniFile("ASI1", true));
    EXPECT_FALSE(m.WriteIniSection("Captions", tree.Gauge("ASI1")));
    EXPECT_EQ(tree.Read("Cockpits/Test/gauges1/ASI1.ini"), original);

    m.SetCaption("one line");
    QFile::setPermissions(tree.Gauge("ASI1"), QFile::ReadOwner);
    EXPECT_FALSE(m.WriteIniFile("ASI1", true));
    EXPECT_EQ(tree.Read("Cockpits/Test/gauges1/ASI1.ini"), original);

    m.SetCockpitPath("Cockpits\\Missing\\gauges1");
    EXPECT_FALSE(m.WriteIniFile("ASI1"));
}

namespace {

// The gauge with its first tic ring repeated until there are `rings`.
QByteArray WithTicRings(QByteArray file, int rings)
{
    const qsizetype from = file.indexOf("[Tic0]");
    const qsizetype to = file.indexOf("\n[", from) + 1;
    const QByteArray ring = file.mid(from, to > 0 ? to - from : -1);
    QByteArray more;
    for (int i = 2; i < rings; ++i)
        more += QByteArray(ring).replace("[Tic0]", "[Tic" + QByteArray::number(i) + "]");
    const qsizetype key = file.indexOf("\ntics=");
    const qsizetype end = file.indexOf('\n', key + 1);
    file.replace(key, end - key, "\ntics=" + QByteArray::number(rings) + (file[end - 1] == '\r' ? "\r" : ""));
    return file + (file.endsWith('\n') ? "" : "\r\n") + more;
}

}  // namespace

// A file may not ask for more text texture memory than a gauge is allowed:
// it is refused at the key that goes over and the model stays as it was.
TEST_F(GaugeFile, TextTexturesStayWithinTheBudget)
{
    ASSERT_TRUE(m.ReadIniFile("ASI1"));
    const TridomoModel before = m;
    // A delta that gives ring 0 about 20000 number labels.
    m.SetTicID(0);
    const TicCounts unit = CountTics(m.TicStartValue(), m.TicStopValue(), 1, 0);
    const QString tinyDelta = QString::number((unit.tics - 1) / 20000.0, 'g', 10);
    const QString highest = QString::number(TextTextureBudget::kMaxResolution);
    const QString above = QString::number(TextTextureBudget::kMaxResolution + 1);

    struct Edit {
        const char* section;
        const char* key;
        QString value;
    };
    struct Case {
        const char* name;
        std::vector<Edit> edits;
        int rings;  // tic rings in the file; 0 keeps the file's own
        int error;  // 0: reads
        const char* where;
    };
    const Case cases[] = {
        {"the highest resolution",
         {{"Font0", "FontResolution", highest}, {"Font1", "FontResolution", highest}},
         0,
         0,
         ""},
        {"above the highest",
         {{"Font1", "FontResolution", above}},
         0,
         ErrInvalidPropertyValue,
         "[Font1] FontResolution"},
        {"a huge resolution",
         {{"Font0", "FontResolution", "32767"}},
         0,
         ErrInvalidPropertyValue,
         "[Font0] FontResolution"},
        {"many labels", {{"Tic0", "TicDelta", tinyDelta}}, 0, ErrOutOfMemory, "[Tic0] TicDelta"},
        {"500 rings at the highest resolution",
         {{"Font0", "FontResolution", highest}},
         500,
         ErrOutOfMemory,
         "] TicDelta"},
        {"20 rings at the usual resolution", {}, 20, 0, ""},
        {"45 rings at the usual resolution", {}, 45, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GaugeTree fresh;
        if (c.rings > 0)
            fresh.Write("Cockpits/Test/gauges1/ASI1.ini",
                        WithTicRings(fresh.Read("Cockpits/Test/gauges1/ASI1.ini"), c.rings));
        for (const Edit& e : c.edits)
            PrivateProfile::WriteString(e.section, e.key, e.value, fresh.Gauge("ASI1"));
        tree.Prepare(m);
        m.SetVantrelPath(fresh.Root());
        if (c.error == 0) {
            EXPECT_NO_THROW(m.ReadIniFile("ASI1"));
            EXPECT_EQ(m.tics(), c.rings > 0 ? c.rings : before.tics());
        } else {
            try {
                m.ReadIniFile("ASI1");
                ADD_FAILURE() << "read a file over the budget";
            } catch (const RuntimeError& e) {
                EXPECT_EQ(e.Number(), c.error);
                EXPECT_TRUE(e.Description().contains(c.where)) << e.Description().toStdString();
            }
            m.SetVantrelPath(tree.Root());
            EXPECT_TRUE(m == before);
        }
        m.SetVantrelPath(tree.Root());
        m.ReadIniFile("ASI1");
    }
}

TEST(TextTextureBudget, TexturesAreAsWideAsTheTextNeeds)
{
    struct Case {
        int resolution;
        int64_t characters;
        int64_t bytes;
    };
    const Case cases[] = {
        {64, 0, 64 * 128 * 4},       // an empty text still takes 2a
        {64, 4, 64 * 128 * 4},       // four characters fill 2a
        {64, 5, 64 * 256 * 4},       // widths double
        {256, 8, 256 * 1024 * 4},    //
        {256, 100, 256 * 8192 * 4},  // and stop at the widest texture
        {0, 1, 1 * 2 * 4},           // heights below 1 are drawn 1 high
        {9999, 1, 256 * 512 * 4},    // and above the highest at the highest
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextTextureBudget::TextureBytes(c.resolution, c.characters), c.bytes)
            << c.resolution << " " << c.characters;
}

TEST(SampleGauges, EveryShippedGaugeReads)
{
    ScopedScriptedDialogs dialogs;
    const QDir folder(DataPath("gauges"));
    const QStringList files = folder.entryList({"*.ini"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        UserTridomo m;
        m.SetVantrelPath(DataPath(""));
        m.SetCockpitPath("gauges");
        m.SetQuadSize(2);
        EXPECT_NO_THROW(m.ReadIniFile(QFileInfo(file).completeBaseName()));
        EXPECT_NO_THROW(m.InitScale());
    }
    EXPECT_TRUE(dialogs->messages.empty());
}
