#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <memory>

#include "common/fmsfiles/ExecFile.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/shares/Shares.h"
#include "server/dispatch/Dispatch.h"
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutopilot.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/guidance/ServerObjects.h"
#include "server/guidance/ShareReads.h"
#include "server/simlink/FakeTransport.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/KeptTables.h"

// Goals: one guidance step with LNAV, VNAV, the autothrottle and the laws
// over a 200-waypoint route in under 1 ms (median), so the 400 ms step
// stays far from its period; reading a 500-record EXEC and PROF in under
// 5 ms, so a new plan is flown within the step after it was executed.

namespace {

// `count` waypoints zig-zagging east from 47 N 8 E, 10 NM apart.
ExecFile::Listing Route(int count)
{
    constexpr double k = 0.0174532930056254;
    ExecFile::Listing f;
    f.highest = static_cast<int16_t>(count - 1);
    for (int i = 0; i < count; ++i) {
        RouteRecord w;
        w.Ident = QStringLiteral("W%1").arg(i, 4, 10, QLatin1Char('0'));
        w.Lat = static_cast<float>(47 + (i % 2) * 0.05);
        w.Lon = static_cast<float>(8 + i * 0.2);
        w.Alt = 12000;
        w.CrsIn = i % 2 ? 60.f : 120.f;
        w.DxInt = 10;
        f.records.push_back(w);
    }
    for (int i = 0; i + 1 < count; ++i) {
        const RouteRecord& a = f.records[static_cast<size_t>(i)];
        const RouteRecord& b = f.records[static_cast<size_t>(i) + 1];
        const double ta = std::tan(a.Lat * k), tb = std::tan(b.Lat * k);
        const double ca = std::cos(a.Lon * k), sa = std::sin(a.Lon * k), cb = std::cos(b.Lon * k),
                     sb = std::sin(b.Lon * k);
        const double det = ca * sb - sa * cb;
        const double x = (ta * sb - tb * sa) / det, y = (ca * tb - cb * ta) / det;
        f.records[static_cast<size_t>(i)].VertexLat = static_cast<float>(std::atan(std::hypot(x, y)));
        f.records[static_cast<size_t>(i)].VertexLon = static_cast<float>(std::atan2(y, x));
    }
    return f;
}

class Server {
public:
    Server()
    {
        static int argc = 1;
        static char name[] = "bench_server_guidance";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QCoreApplication>(argc, argv);
        SetDialogs(std::make_unique<ScriptedDialogs>());
        ResetServerObjects();
        sim_ = std::make_shared<FakeSimulator>();
        FSUIPC().SetTransport(std::make_unique<FakeTransport>(sim_));
        LinkTiming fast;
        fast.versionPauseMs = 0;
        FSUIPC().SetTiming(fast);
        ok_ = FSUIPC().Open();
        Connection().SimEngineCount = 2;
    }
    ~Server() { ResetServerObjects(); }
    bool Ok() const { return ok_; }

private:
    std::unique_ptr<QCoreApplication> app_;
    std::shared_ptr<FakeSimulator> sim_;
    bool ok_ = false;
};

void GuidanceStep(benchmark::State& state)
{
    Server server;
    if (!server.Ok()) {
        state.SkipWithError("the in-process simulator did not open");
        return;
    }
    auto& ap = dynamic_cast<ServerAutopilot&>(XAutoP());
    auto& at = dynamic_cast<ServerAutothrottle&>(XAutoT());
    auto& g = dynamic_cast<FlightGuidance&>(Afds());
    g.Init();
    ap.apPitchSensitivityFix(440);
    ap.apVspeedSensitivityFix(30);
    ap.apPitchControlfactor(40);
    at.apThrottleControlFactor(0.6f);
    ShareReads::PlanRead plan;
    plan.execRead = true;
    plan.exec = Route(static_cast<int>(state.range(0)));
    plan.profRead = true;
    plan.prof = plan.exec;
    g.TakePlan(plan);
    modMain::ToggleCmd(RunObjects(), 1);
    at.apAutoThrottle(1);
    g.LNAV(1);
    g.PhaseOfFlightEnum(4);
    g.VNAV(1);
    CycleState& s = Cycle();
    s.CurrentAltitude = 12000;
    s.CurrentIndicatedAirspeed = 250;
    s.TrueAirspeed = 300;
    s.GroundSpeed = 300;
    s.HeightAboveGround = 12000;
    s.Latitude = 47.01f;
    s.Longitude = 8.05f;
    double t = 0;
    for (auto _ : state) {
        t += 0.4;
        s.Longitude = static_cast<float>(8.05 + std::fmod(t, 60) * 0.0001);
        s.Bank = static_cast<float>(std::fmod(t, 7));
        g.AFDS();
    }
}
BENCHMARK(GuidanceStep)->Arg(200)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

void ReadExecAndProf(benchmark::State& state)
{
    QTemporaryDir root;
    Shares::SetShareRoot(root.path());
    const QString folder = root.path() + "/MASTER/Vantrel/FMS";
    QDir().mkpath(folder);
    const QByteArray text = ExecFile::Format(Route(static_cast<int>(state.range(0))).records);
    for (const char* name : {"EXEC", "PROF"}) {
        QFile f(folder + "/" + name);
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size()) {
            state.SkipWithError("cannot write the files");
            return;
        }
    }
    const QString fms = ShareReads::FmsFolder(QStringLiteral("MASTER"));
    for (auto _ : state) {
        const ShareReads::PlanRead plan = ShareReads::ReadPlan(fms, false);
        if (!plan.execRead || !plan.profRead) {
            state.SkipWithError("the plan did not read");
            return;
        }
        benchmark::DoNotOptimize(plan.exec.records.data());
    }
}
BENCHMARK(ReadExecAndProf)->Arg(500)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
