// The tuning recipe's one command against FlightGear itself: JSBSim's 737
// and B747 (their flight models from ../shared/fdm, linked, never copied) in
// the air, fgtune measuring them; what it writes is the shipped tuning's.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <map>
#include <ostream>
#include "FlightGearSupport.h"
#include "SystemTestSupport.h"

namespace {

using namespace SystemTest;

std::map<QString, double> ApConfig(const QString& file)
{
    std::map<QString, double> keys;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return keys;
    bool in = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromLatin1(raw).trimmed();
        if (line.startsWith('['))
            in = line == "[ApConfig]";
        else if (in && line.contains('='))
            keys[line.section('=', 0, 0)] = line.section('=', 1).toDouble();
    }
    return keys;
}

struct Jet {
    const char* model;  // the flight model's file and FlightGear's --aircraft
    const char* fdm;    // its folder
    const char* setFile;
    const char* acf;  // the shipped tuning
};

void PrintTo(const Jet& jet, std::ostream* os) { *os << jet.model; }

class Fgtune : public ::testing::TestWithParam<Jet> {};

// Every key fgtune measures within the figures docs/tuning.md holds the
// shipped tuning to: 15 % for the trims, 1 s for SpoolTime, 2 % of throttle
// at 70 % N1; RollTime named as not measured.
TEST_P(Fgtune, MeasuresTheShippedTuning)
{
    const Jet& jet = GetParam();
    // KX_FDM: the folder that holds 737/ and B747/, when the build's is not
    // beside the project.
    const QString fdm = qEnvironmentVariableIsSet("KX_FDM")
                            ? qEnvironmentVariable("KX_FDM") + "/" + QFileInfo(QString::fromLatin1(jet.fdm)).fileName()
                            : QString::fromLatin1(jet.fdm);
    if (FgfsPath().isEmpty() || !QFileInfo::exists(fdm + "/" + jet.model + ".xml"))
        GTEST_SKIP() << "no FlightGear or no flight model in " << jet.fdm;
    QTemporaryDir dir;
    const QString model = QString::fromLatin1(jet.model);
    ASSERT_TRUE(LinkJetAircraft(dir.filePath("aircraft"), model, fdm, DataPath(QString::fromLatin1(jet.setFile))));

    // A home of its own, so that the two jets fly side by side, with the
    // navigation cache of the build's when there is one.
    FlightGear fg;
    fg.home = dir.filePath("home");
    ASSERT_TRUE(QDir().mkpath(fg.home));
    CopyNavigationCache(fg.home);
    fg.seconds = 900;
    fg.aircraft = JetInCruise(DataPath("fglink"), dir.filePath("aircraft"), model);
    const quint16 framePort = FreeFlightGearPort(), propertyPort = FreeFlightGearPort();
    ASSERT_TRUE(fg.StartWithScreen(framePort, propertyPort)) << fg.Output().toStdString();
    Properties props;
    ASSERT_TRUE(
        WaitFor([&] { return props.Connect(propertyPort) && props.Number("/sim/time/elapsed-sec") > 5; }, 600000))
        << fg.Output().toStdString();

    const QString out = dir.filePath(model + ".acf");
    const QString shipped = DataPath("Vantrel/FMS/acft/" + QString::fromLatin1(jet.acf) + "/" + jet.acf + ".acf");
    Program tool;
    ASSERT_TRUE(tool.Start(KX_FGTUNE, {"--port", QString::number(propertyPort), "--base",
                                       DataPath("Vantrel/FMS/acft/737-JSB/737-JSB.acf"), "--out", out, model}));
    const int status = tool.WaitForEnd(600000);
    const QString said = tool.Output();
    std::printf("%s", qPrintable(said));
    ASSERT_EQ(status, 0) << said.toStdString();
    EXPECT_TRUE(said.contains("not measured:\n  RollTime")) << said.toStdString();

    std::map<QString, double> made = ApConfig(out), kept = ApConfig(shipped);
    for (const char* key : {"SpeedTrim", "BankTrim", "ThrustTrim"}) {
        ASSERT_TRUE(made.count(key)) << key;
        EXPECT_LE(std::fabs(made[key] - kept[key]), 0.15 * std::fabs(kept[key]) + 1)
            << key << " " << made[key] << " against " << kept[key];
    }
    EXPECT_LE(std::fabs(made["SpoolTime"] - kept["SpoolTime"]), 1) << made["SpoolTime"];
    const auto throttleAt70 = [](std::map<QString, double>& k) {
        return k["N1ToThr0"] * 70 * 70 + k["N1ToThr1"] * 70 + k["N1ToThr2"];
    };
    EXPECT_LE(std::fabs(throttleAt70(made) - throttleAt70(kept)), 2);
    fg.Kill();
}

INSTANTIATE_TEST_SUITE_P(Jets, Fgtune,
                         ::testing::Values(Jet{"737", KX_FDM_737, "fglink/jsb737/737-set.xml", "737-JSB"},
                                           Jet{"B747", KX_FDM_B747, "fglink/jsb747/B747-set.xml", "B747"}),
                         [](const ::testing::TestParamInfo<Jet>& i) {
                             return std::string(i.param.model) == "737" ? std::string("Jsb737") : std::string("Jsb747");
                         });

}  // namespace
