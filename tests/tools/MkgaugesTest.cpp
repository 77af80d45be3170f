// The program-made gauge files of the sample cockpit: the committed files are
// exactly what the generator writes, and each carries the elements its
// display pass writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cmath>
#include <vector>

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
    // The PFD's mask and bank pointer, the three expanded ND modes' masks,
    // the course arrow and the deviation dots of the four VOR and approach
    // displays, the centred VOR display's to/from arrow, the NAV 2 and ADF
    // bearing pointers' heads and tails of the full rose's map and VOR
    // displays, the approach displays' glideslope pointers, and the six
    // heading-up displays' aircraft symbols and wind arrows.
    EXPECT_EQ(pictures, 36);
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

// The map and plan displays carry the FMS map; the VOR and approach
// displays show the radio course alone.
TEST(SampleGauges, EachNdFileSelectsItsOwnModeWithTheMapOnInTheMapAndPlanDisplays)
{
    TridomoModel m;
    m.SetVantrelPath(DataPath("Vantrel/Cockpits/Default"));
    m.SetCockpitPath("gauges1");
    m.SetQuadSize(2);
    for (int code = 1; code <= 7; ++code) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(m.ReadIniFile(QStringLiteral("ND%1").arg(code)));
        EXPECT_EQ(NdModes::ModeCode(m.DispType(), m.Mode()), QString::number(code));
        EXPECT_EQ(m.HasNavMap(), m.Mode() == "MAP" || m.Mode() == "PLAN");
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

namespace {

// A dial's figures as the face lays them out (the round dials; the glass
// displays are not covered here): no two figures of labelled
// rings on one scale centre stand at the same place. On a face of a full
// turn the last figure of a ring that runs round the whole turn lands on
// its first ("0" printed over "1000" on the altimeter, over "60" on the
// clock, over "360" on a compass card).
TEST(SampleGauges, NoFigureOfADialStandsOnAnother)
{
    constexpr double kTurn = 6.283185307179586;
    for (const char* cockpit : {"Default", "C172P"}) {
        const QString folder = DataPath(QStringLiteral("Vantrel/Cockpits/%1").arg(QLatin1String(cockpit)));
        const QStringList files = QDir(folder + "/gauges1").entryList({"*.ini"}, QDir::Files);
        ASSERT_FALSE(files.isEmpty()) << cockpit;
        for (const QString& file : files) {
            // The glass displays' tapes lay their figures along lines, not
            // round a centre.
            if (file == "PFD.ini" || file == "CDU.ini" || file.startsWith("ND"))
                continue;
            SCOPED_TRACE(std::string(cockpit) + "/" + file.toStdString());
            TridomoModel m;
            m.SetVantrelPath(folder);
            m.SetCockpitPath("gauges1");
            m.SetQuadSize(2);
            ASSERT_TRUE(m.ReadIniFile(QFileInfo(file).completeBaseName()));
            struct Figure {
                double x, y, value;
                int ring;
            };
            std::vector<Figure> figures;
            for (int16_t t = 0; t < m.tics(); ++t) {
                m.SetTicID(t);
                if (!m.TicON() || !m.TicLabel() || m.TicDelta() <= 0)
                    continue;
                // The ring keeps its first and last value as it keeps an
                // angle (times the degree factor); they are values of the scale.
                const double kValue = 180 / 3.14159265358979;
                const double from = m.TicStartValue() * kValue, to = m.TicStopValue() * kValue;
                const double step = m.TicDelta();
                const double radius = m.TicLabelRadius();
                m.SetScaleID(m.TicScaleID());
                const double min = m.ScaleMinValue(), max = m.ScaleMaxValue();
                const double start = m.ScaleStartAngle(), stop = m.ScaleStopAngle();
                if (max <= min || (to - from) / step > 2000)
                    continue;
                double arc = stop - start;
                if (arc < 0)
                    arc += kTurn;
                for (double v = from; v <= to + step * 1e-6; v += step) {
                    const double a = start + (v - min) / (max - min) * arc;
                    figures.push_back({m.ScaleOriginX() * 2 + radius * std::sin(a),
                                       m.ScaleOriginY() * 2 + radius * std::cos(a), v, t});
                }
            }
            for (size_t i = 0; i < figures.size(); ++i)
                for (size_t j = i + 1; j < figures.size(); ++j)
                    EXPECT_FALSE(std::hypot(figures[i].x - figures[j].x, figures[i].y - figures[j].y) < 0.5)
                        << "ring " << figures[i].ring << " figure " << figures[i].value << " and ring "
                        << figures[j].ring << " figure " << figures[j].value << " stand on one place";
        }
    }
}

}  // namespace
