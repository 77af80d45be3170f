#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include "PlanningFixture.h"
#include "TestSupport.h"
#include "client/planning/PerfTables.h"
#include "client/planning/clsAcft.h"
#include "common/classic/RuntimeError.h"

namespace {

const QByteArray kCn1 = "3,3\n100,200,300\n-20,80,85,90\n0,82,87,92\n20,84,89,94\n";
const QByteArray kCsp = "3,2\n100,280\n200,300\n300,320\n";

TEST(PerfTables, MatrixColumnRuleAndCurve)
{
    PlanningShare share;
    share.WriteAircraftFile(QStringLiteral("T1"), QStringLiteral("cn1"), kCn1);
    const clsAcft acft(&share.context);
    struct Case {
        int32_t key;
        float arg;
        float expected;
    } cases[] = {
        {200, 0, 87},    // on a column key
        {50, 0, 82},     // below the first column
        {350, 0, 92},    // above the last
        {150, 0, 89.5},  // between: the column above and the next one
        {250, 0, 92},    // between, the column above is the last
        {200, 10, 88},   // the points lie on a line
    };
    for (const Case& c : cases)
        EXPECT_NEAR(acft.ReadABC(QStringLiteral("T1"), QStringLiteral("cn1"), c.key, c.arg), c.expected, 1e-3)
            << "key " << c.key << " arg " << c.arg;
}

TEST(PerfTables, PairTableAveragesOnlyAboveAZeroKey)
{
    PlanningShare share;
    share.WriteAircraftFile(QStringLiteral("T1"), QStringLiteral("csp"), kCsp);
    share.WriteAircraftFile(QStringLiteral("T1"), QStringLiteral("zsp"), "2,0\n0,250\n100,280\n");
    const clsAcft acft(&share.context);
    const std::pair<int32_t, float> cases[] = {{200, 300}, {150, 290}, {50, 280}, {350, 320}};
    for (const auto& [key, expected] : cases)
        EXPECT_FLOAT_EQ(acft.ReadPairTable(QStringLiteral("T1"), QStringLiteral("csp"), key, true), expected) << key;
    EXPECT_FLOAT_EQ(acft.ReadPairTable(QStringLiteral("T1"), QStringLiteral("zsp"), 50, true), 280);
}

TEST(PerfTables, DescentSpeedsComeFromTheProfileLayout)
{
    PlanningShare share;
    share.WriteAircraftFile(QStringLiteral("T1"), QStringLiteral("dsp"),
                            "3,0\n100,300,290\n200,370,360\n300,430,420\n");
    const clsAcft acft(&share.context);
    EXPECT_FLOAT_EQ(acft.ReadPairTable(QStringLiteral("T1"), QStringLiteral("dsp"), 200, true), 370);
    EXPECT_FLOAT_EQ(acft.ReadPairTable(QStringLiteral("T1"), QStringLiteral("dsp"), 250, true), 400);
}

TEST(PerfTables, ItemsMaySitAnywhereOnTheLines)
{
    const PerfTables::Matrix m =
        PerfTables::ParseMatrix("3\n3\n100 200 300\n-20 80 85 90 0 82\n87 92 20,84,89,94", "t");
    EXPECT_EQ(m.columnKeys, (std::vector<int32_t>{100, 200, 300}));
    EXPECT_EQ(m.values[2], (std::vector<int32_t>{84, 89, 94}));
}

TEST(PerfTables, BadTablesFailWithTheirKindAndName)
{
    PlanningShare share;
    struct Case {
        const char* text;
        int error;
    } cases[] = {
        {"3,3\n100,200,300\n-20,80,85,90\n0,82,87,92\n", ErrInputPastEnd},  // a row short
        {"x,3\n100\n", ErrTypeMismatch},                                    // header not a number
        {"3 3\n100,200,300\n", ErrTypeMismatch},                            // header items need a comma
        {"40000,1\n", ErrOverflow},                                         // header beyond 16 bits
        {"1,1\n100\n0,abc\n", ErrTypeMismatch},                             // garbled value
        {"1,7\n1\n1,1\n2,1\n3,1\n4,1\n5,1\n6,1\n7,1\n", ErrSubscript},      // seventh row
        {"1,0\n1\n", ErrDivisionByZero},                                    // no rows, no curve
    };
    const clsAcft acft(&share.context);
    for (const Case& c : cases) {
        share.WriteAircraftFile(QStringLiteral("T1"), QStringLiteral("cn1"), c.text);
        try {
            acft.ReadABC(QStringLiteral("T1"), QStringLiteral("cn1"), 100, 0);
            ADD_FAILURE() << c.text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.error) << c.text;
            EXPECT_TRUE(e.Description().contains(QStringLiteral("T1.cn1"))) << e.Description().toStdString();
        }
    }
    try {
        acft.ReadABC(QStringLiteral("T1"), QStringLiteral("tn1"), 0, 0);
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), ErrFileNotFound);
    }
}

TEST(PerfTables, AircraftFolderMatchesEitherLetterCaseAndRefusesPaths)
{
    PlanningShare share;
    QDir(share.context.share).rename(QStringLiteral("acft"), QStringLiteral("Acft"));
    QDir().mkpath(share.context.share + QStringLiteral("Acft/T1"));
    QFile f(share.context.share + QStringLiteral("Acft/T1/T1.csp"));
    f.open(QIODevice::WriteOnly);
    f.write(kCsp);
    f.close();
    const clsAcft acft(&share.context);
    EXPECT_FLOAT_EQ(acft.ReadPairTable(QStringLiteral("T1"), QStringLiteral("csp"), 100, true), 280);
    for (const char* bad : {"../T1", "T1/..", "..", "", "a\\b"}) {
        try {
            acft.ReadPairTable(QLatin1String(bad), QStringLiteral("csp"), 100, true);
            ADD_FAILURE() << bad;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), ErrBadFileName) << bad;
        }
    }
}

TEST(Atmosphere, MachOfAnIndicatedAirspeed)
{
    const FixedPlanningContext context;
    const clsAcft acft(&context);
    struct Case {
        float ias;
        int32_t alt;
        float mach;
    } cases[] = {{280, 35000, 0.89f}, {280, 30000, 0.78f}, {280, 10000, 0.51f},
                 {250, 0, 0.38f},     {300, 33000, 0.9f},  {280, 34950, 0.89f}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(acft.CalcMachForFL(c.ias, c.alt), c.mach) << c.ias << " kt at " << c.alt;
}

TEST(Atmosphere, IndicatedFromTrueAirspeedAndDensityRatio)
{
    struct Case {
        float t, fl, tas;
        double ias;
        float mach;
    } cases[] = {{15, 0, 250, 250.6, 0.3785f}, {-55, 350, 510, 306.4, 0.8876f}, {15, 350, 460, 234.3, 0}};
    for (const Case& c : cases) {
        float mach = 0;
        EXPECT_NEAR(clsAcft::IasFromTas(c.t, c.fl, c.tas, mach), c.ias, 0.05) << c.tas;
        if (c.mach > 0) {
            EXPECT_NEAR(mach, c.mach, 0.00005) << c.tas;
        }
    }
    EXPECT_NEAR(clsAcft::DensityRatio(0), 1.0112, 0.00005);
    EXPECT_NEAR(clsAcft::DensityRatio(350), 3.32, 0.01);
    float mach = 0;
    EXPECT_THROW(clsAcft::IasFromTas(-273, 100, 300, mach), RuntimeError);
}

}  // namespace

namespace {

// The sample aircraft's tables hold whole numbers wherever the planner
// reads whole numbers (every table but the climb speed profile's speeds),
// so the figures a builder reads in a sample are the ones it flies.
TEST(PerfTables, SampleTablesWriteWholeNumbersWhereTheyAreReadAsWhole)
{
    const QDir folder(DataPath(QStringLiteral("Vantrel/FMS/acft")));
    const QStringList aircraft = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(aircraft.isEmpty());
    const QRegularExpression decimal(QStringLiteral("\\d\\.\\d"));
    for (const QString& a : aircraft) {
        const QDir dir(folder.filePath(a));
        for (const QString& name : dir.entryList(QDir::Files)) {
            const QString ext = QFileInfo(name).suffix().toLower();
            if (ext == QLatin1String("clsp") || ext == QLatin1String("acf") || ext.isEmpty())
                continue;
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
            const QString text = QString::fromLatin1(f.readAll());
            EXPECT_FALSE(text.contains(decimal)) << a.toStdString() << "/" << name.toStdString();
        }
    }
}

}  // namespace
