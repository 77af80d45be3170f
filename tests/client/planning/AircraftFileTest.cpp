#include <gtest/gtest.h>
#include "FileOpens.h"
#include "PlanningFixture.h"
#include "client/planning/clsAcft.h"
#include "client/planning/clsCfg.h"
#include "client/planning/clsTrip.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"

namespace {

class AircraftFile : public ::testing::Test {
protected:
    void SetUp() override { share.CopySample(); }
    QString Sample() const { return share.AircraftFile(QStringLiteral("737-300"), QStringLiteral("acf")); }
    QString Write(const QByteArray& text)
    {
        share.WriteAircraftFile(QStringLiteral("X"), QStringLiteral("acf"), text);
        return share.AircraftFile(QStringLiteral("X"), QStringLiteral("acf"));
    }
    PlanningShare share;
};

TEST_F(AircraftFile, NewObject)
{
    const clsAcft acft(&share.context);
    EXPECT_EQ(acft.name, QStringLiteral("737-300"));
    EXPECT_EQ(acft.FSModel, QStringLiteral("737-300"));
    EXPECT_EQ(acft.VelocityStall(), 0);
    EXPECT_EQ(acft.FPCalculated(), QStringLiteral("False"));
}

TEST_F(AircraftFile, EmptyValueDefaults)
{
    clsAcft acft(&share.context);
    const QString file = Write(
        "[TakeOff]\nTakeOffFlap1=1\nTakeOffFlap2=5\nTakeOffPitch=15\nAddSafetyIas=10\n"
        "BVeeOneTakeOffFlap1=1\nCVeeOneTakeOffFlap1=1\nBVeeOneTakeOffFlap2=1\n"
        "CVeeOneTakeOffFlap2=12.5\nBVeeRotateTakeOffFlap1=1\nCVeeRotateTakeOffFlap1=1\n"
        "BVeeRotateTakeOffFlap2=1\nCVeeRotateTakeOffFlap2=1\nAddManSpeedFlap0=0\n");
    acft.ReadAcftSection(file, QStringLiteral("TakeOff"));
    acft.ReadAcftSection(file, QStringLiteral("ApConfig"));
    EXPECT_EQ(acft.TakeoffFlapPos3(), 0);
    EXPECT_FLOAT_EQ(acft.BVeeOne[2], 0);
    EXPECT_FLOAT_EQ(acft.CVeeRotate[2], 0);
    EXPECT_FLOAT_EQ(acft.CVeeOne[1], 12.5f);
    const int16_t additives[] = {0, 50, 40, 30, 30, 20, 10, 0, 0};  // a present 0 stays 0
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(acft.AddManSpeedFlap(i), additives[i]) << i;
    EXPECT_FLOAT_EQ(acft.TurnRangeVor, 5);
    EXPECT_FLOAT_EQ(acft.TurnRangeWpt, 3);
    EXPECT_FLOAT_EQ(acft.ControlFactor, 0.2f);
    EXPECT_EQ(acft.MaxBankCourseDeviation, 10);
    EXPECT_EQ(acft.BankLimitLowAlt, 8);
    EXPECT_EQ(acft.BankLimitHighAlt, 30);
    EXPECT_THROW(acft.AddManSpeedFlap(9), RuntimeError);
    EXPECT_THROW(acft.EngineRating(4), RuntimeError);
}

TEST_F(AircraftFile, WholeNumberCoefficientsRoundHalfToEven)
{
    clsAcft acft(&share.context);
    const std::pair<const char*, float> cases[] = {{"12.5", 12}, {"13.5", 14}, {"-2.5", -2}};
    for (const auto& [text, expected] : cases) {
        IniDocument doc;
        doc.Load(Sample());
        doc.Set(QStringLiteral("TakeOff"), QStringLiteral("CVeeOneTakeOffFlap3"), QLatin1String(text));
        doc.Store(Sample());
        acft.ReadAcftSection(Sample(), QStringLiteral("TakeOff"));
        EXPECT_FLOAT_EQ(acft.CVeeOne[2], expected) << text;
    }
}

TEST_F(AircraftFile, FailuresNameFileSectionAndKeyAndKeepEarlierKeys)
{
    struct Case {
        const char* text;
        const char* section;
        const char* key;
        int error;
    } cases[] = {
        {"[General]\nName=N\nProcExe=run.exe\nTaxiFuel=\n", "General", "TaxiFuel", ErrTypeMismatch},
        {"[General]\nName=N\nProcExe=run.exe\nTaxiFuel=lots\n", "General", "TaxiFuel", ErrTypeMismatch},
        {"[General]\nName=N\nProcExe=run.exe\nTaxiFuel=40000\n", "General", "TaxiFuel", ErrOverflow},
        {"[Weights]\nDryOperatingWeight=5000000000\n", "Weights", "DryOperatingWeight", ErrOverflow},
    };
    for (const Case& c : cases) {
        clsAcft acft(&share.context);
        acft.HoldingFuel = 77;
        const QString file = Write(c.text);
        try {
            acft.ReadAcftSection(file, QLatin1String(c.section));
            ADD_FAILURE() << c.text;
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), c.error);
            const QString where =
                file + QStringLiteral(" [") + QLatin1String(c.section) + QStringLiteral("] ") + QLatin1String(c.key);
            EXPECT_TRUE(e.Description().contains(where)) << e.Description().toStdString();
        }
        if (QLatin1String(c.section) == QLatin1String("General")) {
            EXPECT_EQ(acft.name, QStringLiteral("N"));
            EXPECT_EQ(acft.ProcExe, QStringLiteral("run.exe"));  // kept, never started
            EXPECT_EQ(acft.HoldingFuel, 77);
        }
    }
    clsAcft missing(&share.context);
    EXPECT_THROW(missing.ReadAcftSection(share.folder.File(QStringLiteral("none.acf")), QStringLiteral("General")),
                 RuntimeError);
    EXPECT_TRUE(missing.name.isEmpty());
    EXPECT_NO_THROW(missing.ReadAcftSection(share.folder.File(QStringLiteral("none.acf")), QStringLiteral("ApConfig")));
}

TEST_F(AircraftFile, AFailedLoadIsLoggedAndReachesTheCaller)
{
    clsCfg cfg(&share.context);
    clsTrip trip(&cfg, &share.context);
    const QString file = Write("[General]\nName=X\nTaxiFuel=200\nHoldingFuel=a lot\n");
    EXPECT_THROW(trip.LoadAircraft(file), RuntimeError);
    EXPECT_TRUE(share.LogText().contains(QStringLiteral("Load aircraft: Type mismatch (") + file +
                                         QStringLiteral(" [General] HoldingFuel)")))
        << share.LogText().toStdString();
    EXPECT_EQ(trip.Acft().filename, file);
    EXPECT_EQ(trip.Acft().TaxiFuel, 200);
}

// The aircraft file lies on the master's share and is read on the window
// thread at every flight plan's calculation: a load opens it once, not once
// for each of its sections (a share that answers slowly held the CDU's keys
// for that long twenty times over).
TEST_F(AircraftFile, ALoadOpensTheSharedFileOnce)
{
    clsCfg cfg(&share.context);
    clsTrip trip(&cfg, &share.context);
    EXPECT_EQ(FileOpensDuring(Sample(), [&] { trip.LoadAircraft(Sample()); }), 1);
    EXPECT_EQ(trip.Acft().name, QStringLiteral("737-300"));
    EXPECT_EQ(trip.Acft().MaxZeroFuel, 48300) << "the sections after the first were read";
}

TEST_F(AircraftFile, SectionNamesAreComparedExactly)
{
    clsAcft acft(&share.context);
    acft.ReadAcftSection(Sample(), QStringLiteral("general"));
    EXPECT_EQ(acft.name, QStringLiteral("737-300"));
    EXPECT_EQ(acft.TaxiFuel, 0);
    acft.ReadAcftSection(Sample(), QStringLiteral("General"));
    EXPECT_EQ(acft.TaxiFuel, 200);
    EXPECT_EQ(acft.EngineRating(3), QStringLiteral("18.5K"));
}

TEST_F(AircraftFile, WriteThenReadGivesBackEverySectionAndKeepsTheAdditives)
{
    clsAcft acft(&share.context);
    for (const char* s : clsAcft::SectionNames())
        acft.ReadAcftSection(Sample(), QLatin1String(s));
    acft.TaxiFuel = 250;
    acft.CorrCruiseIasForWeight = 0.0000025;
    acft.CVeeOne[2] = 113;
    acft.SetAddManSpeedFlap(0, 99);  // not written
    acft.ClimbMach = 0.76f;
    acft.WeightPercLimitCruiseLevel[5][2] = 318.5f;
    const QString copy = share.folder.File(QStringLiteral("copy.acf"));
    QFile::copy(Sample(), copy);
    for (const char* s : clsAcft::SectionNames())
        ASSERT_TRUE(acft.WriteAcftSection(copy, QLatin1String(s)));
    clsAcft back(&share.context);
    for (const char* s : clsAcft::SectionNames())
        back.ReadAcftSection(copy, QLatin1String(s));
    EXPECT_EQ(back.TaxiFuel, 250);
    EXPECT_DOUBLE_EQ(back.CorrCruiseIasForWeight, 0.0000025);
    EXPECT_FLOAT_EQ(back.CVeeOne[2], 113);
    EXPECT_EQ(back.AddManSpeedFlap(0), 70);
    EXPECT_FLOAT_EQ(back.ClimbMach, 0.76f);
    EXPECT_FLOAT_EQ(back.WeightPercLimitCruiseLevel[5][2], 318.5f);
    EXPECT_EQ(back.MaxTakeoff, 62800);
    EXPECT_EQ(back.WindCorrection, 5);
    EXPECT_EQ(back.Approach[10], 1500);
    EXPECT_EQ(back.FSModel, QStringLiteral("Boeing 737-300"));
}

TEST_F(AircraftFile, EnteredValuesTakePrecedence)
{
    clsAcft acft(&share.context);
    acft.TableVSpeeds = {140.5f, 142.5f, 150.5f};
    EXPECT_EQ(acft.Velocity1(), 142);
    acft.SetVelocity1(150);
    EXPECT_EQ(acft.Velocity1(), 150);
    acft.SetVelocity1(0);
    EXPECT_EQ(acft.Velocity1(), 142);
    EXPECT_EQ(acft.VelocityR(), 140);
    EXPECT_EQ(acft.Velocity2(), 150);
    EXPECT_EQ(acft.CruiseFL(), acft.MaxCruiseFL());
    acft.SetCruiseFL(350);
    EXPECT_EQ(acft.CruiseFL(), 350);
    EXPECT_EQ(acft.FinalCruiseFL(), 350);
    acft.SetFuelReserve(-1);
    EXPECT_FLOAT_EQ(acft.FuelReserve(), acft.computedFuelReserve());
}

}  // namespace
