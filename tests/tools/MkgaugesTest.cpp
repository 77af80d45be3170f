// The program-made gauge files of the sample cockpit: the committed files are
// exactly what the generator writes, and each carries the elements its
// display pass writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>

#include "client/panel/NdModes.h"
#include "support/TestSupport.h"
#include "tools/mkgauges/C172pGauges.h"
#include "tools/mkgauges/SampleGauges.h"
#include "tridomo/model/TridomoModel.h"

namespace {

const QString kGauges = QStringLiteral("Vantrel/Cockpits/Default/gauges1/");

TEST(SampleGauges, CommittedFilesAreWhatTheGeneratorWrites)
{
    RegionalGuard regional(',', '.');  // the generator writes points whatever the region
    TempFolder out;
    QString error;
    ASSERT_TRUE(SampleGauges::WriteAll(out.File("gauges1"), &error)) << error.toStdString();
    const QStringList names = SampleGauges::FileNames();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        QFile committed(DataPath(kGauges + name + ".ini"));
        ASSERT_TRUE(committed.open(QIODevice::ReadOnly)) << name.toStdString() << ": run mkgauges";
        EXPECT_EQ(out.Read("gauges1/" + name + ".ini"), committed.readAll())
            << name.toStdString() << ".ini differs from the generator: run mkgauges data/" << kGauges.toStdString();
    }
}

// The glass displays' mask pictures are the generator's too, pixel for pixel.
TEST(SampleGauges, CommittedMaskPicturesAreWhatTheGeneratorDraws)
{
    TempFolder out;
    QString error;
    ASSERT_TRUE(SampleGauges::WritePictures(out.File("GBmp"), &error)) << error.toStdString();
    QDirIterator it(out.File("GBmp"), {"*.png"}, QDir::Files, QDirIterator::Subdirectories);
    int pictures = 0;
    while (it.hasNext()) {
        const QString drawn = it.next();
        const QString name = QDir(out.File("GBmp")).relativeFilePath(drawn);
        const QImage committed(DataPath("Vantrel/GBmp/" + name));
        ASSERT_FALSE(committed.isNull()) << name.toStdString() << ": run mkgauges --pictures data/Vantrel/GBmp";
        EXPECT_EQ(committed.convertToFormat(QImage::Format_ARGB32),
                  QImage(drawn).convertToFormat(QImage::Format_ARGB32))
            << name.toStdString() << " differs from the generator: run mkgauges --pictures data/Vantrel/GBmp";
        ++pictures;
    }
    EXPECT_EQ(pictures, 5);  // the PFD's mask and bank pointer, the three expanded ND modes' masks
}

struct Counts {
    const char* file;
    int tics, needles, bugs, captions, icons, annulars;
};

TEST(SampleGauges, GlassFilesHoldEveryElementTheirDisplaysWrite)
{
    // The highest element numbers the PFD and ND passes write, plus one.
    const Counts table[] = {
        {"PFD", 46, 15, 17, 30, 4, 2},
        {"ND1", 3, 7, 10, 34, 0, 0},
        {"ND4", 3, 7, 10, 34, 0, 0},
        {"ND7", 3, 7, 10, 34, 3, 0},  // icon 2: the plan display's aircraft symbol
    };
    TridomoModel m;
    m.SetVantrelPath(DataPath("Vantrel/Cockpits/Default"));
    m.SetCockpitPath("gauges1");
    m.SetQuadSize(2);
    for (const Counts& c : table) {
        SCOPED_TRACE(c.file);
        ASSERT_TRUE(m.ReadIniFile(QLatin1String(c.file)));
        EXPECT_GE(m.tics(), c.tics);
        EXPECT_GE(m.Needles(), c.needles);
        EXPECT_GE(m.Bugs(), c.bugs);
        EXPECT_GE(m.Captions(), c.captions);
        EXPECT_GE(m.Icons(), c.icons);
        EXPECT_GE(m.Annulars(), c.annulars);
    }
    // Tic 23 carries the altitude band numerals, four rows of five.
    ASSERT_TRUE(m.ReadIniFile("PFD"));
    m.SetTicID(23);
    EXPECT_EQ(m.TicLabels(), 20);
    EXPECT_EQ(m.Family(), "Boeing");
}

TEST(SampleGauges, EachNdFileSelectsItsOwnModeWithTheMapOn)
{
    TridomoModel m;
    m.SetVantrelPath(DataPath("Vantrel/Cockpits/Default"));
    m.SetCockpitPath("gauges1");
    m.SetQuadSize(2);
    for (int code = 1; code <= 7; ++code) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(m.ReadIniFile(QStringLiteral("ND%1").arg(code)));
        EXPECT_EQ(NdModes::ModeCode(m.DispType(), m.Mode()), QString::number(code));
        EXPECT_TRUE(m.HasNavMap());
        EXPECT_EQ(m.GaugeName(), "ND");
    }
    ASSERT_TRUE(m.ReadIniFile("ND7"));
    EXPECT_EQ(m.Mode(), "PLAN");
}

// The sample cockpit C172P: its dials are the generator's, and the engine
// dials carry what their displays read (annular 1's stop as full RPM, the
// fuel flow's unit caption, annular 4 as the moving band).
TEST(SampleGauges, C172pDialsAreWhatTheGeneratorWritesAndHoldWhatTheirDisplaysRead)
{
    RegionalGuard regional(',', '.');
    TempFolder out;
    QString error;
    ASSERT_TRUE(C172pGauges::WriteAll(DataPath(kGauges), out.File("gauges1"), &error)) << error.toStdString();
    for (const QString& name : C172pGauges::FileNames()) {
        QFile committed(DataPath("Vantrel/Cockpits/C172P/gauges1/" + name + ".ini"));
        ASSERT_TRUE(committed.open(QIODevice::ReadOnly)) << name.toStdString() << ": run mkgauges --c172p";
        EXPECT_EQ(out.Read("gauges1/" + name + ".ini"), committed.readAll())
            << name.toStdString() << ".ini differs from the generator: run mkgauges --c172p "
            << "data/Vantrel/Cockpits/Default/gauges1 data/Vantrel/Cockpits/C172P/gauges1";
    }
    TridomoModel m;
    m.SetVantrelPath(DataPath("Vantrel/Cockpits/C172P"));
    m.SetCockpitPath("gauges1");
    m.SetQuadSize(2);
    const struct {
        const char* file;
        const char* parameter;
    } engines[] = {{"RpmIn1", "46"},   {"ManPress1", "48"}, {"OilPress1", "49"},
                   {"OilTemp1", "50"}, {"Egtemp1", "51"},   {"FFlow1", "52"}};
    for (const auto& e : engines) {
        SCOPED_TRACE(e.file);
        ASSERT_TRUE(m.ReadIniFile(QLatin1String(e.file)));
        m.SetNeedleID(0);
        EXPECT_EQ(m.NeedleParameter(), QLatin1String(e.parameter));
        EXPECT_GE(m.Annulars(), 5);
    }
    ASSERT_TRUE(m.ReadIniFile("RpmIn1"));
    m.SetAnnularID(1);
    EXPECT_EQ(m.AnnularStopValue(), 2700);
    ASSERT_TRUE(m.ReadIniFile("FFlow1"));
    m.SetCaptionID(1);
    EXPECT_EQ(m.Caption(), "USG/Hr");
    ASSERT_TRUE(m.ReadIniFile("Turnc"));
    EXPECT_GE(m.Needles(), 2);
}

}  // namespace
