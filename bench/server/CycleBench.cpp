#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <memory>

#include "common/classic/Regional.h"
#include "peers/standin/StandinFiles.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "server/cycle/DataCycle.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/FakeTransport.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/KeptTables.h"

// Goal: decoding one exchange and building the record of a four-engine
// aircraft in under 50 us, so that a 60 ms cycle stays far below 1 % of one
// core however many clients are served (the record is built once for all).

namespace {

// The server's link over the in-process simulator, holding a four-engine
// aircraft (the fixture of the cycle's record tests).
class Simulator {
public:
    explicit Simulator(bool xPlane)
    {
        static int argc = 1;
        static char name[] = "bench_server_cycle";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QCoreApplication>(argc, argv);
        SetDialogs(std::make_unique<ScriptedDialogs>());
        ResetServerObjects();
        sim_ = std::make_shared<FakeSimulator>();
        QFile file(QStringLiteral(KX_FIXTURES "/cycle/fs_quad.txt"));
        ok_ = file.open(QIODevice::ReadOnly);
        QStringList errors;
        for (const ImageValue& v : ParseImage(QString::fromLatin1(file.readAll()), file.fileName(), &errors))
            ApplyValue(sim_->image, v.offset, v.type, v.text);
        sim_->Identify(0x40000001, xPlane ? 11 : 8, xPlane);
        clsFSUIPC& link = FSUIPC();
        link.SetTransport(std::make_unique<FakeTransport>(sim_));
        LinkTiming fast;
        fast.versionPauseMs = 0;
        link.SetTiming(fast);
        ok_ = ok_ && errors.isEmpty() && link.Open();
        link.Offset_APHeading(0x07CC);
        link.Factor_APHeading(182.0444f);
        Connection().SimNumber = xPlane ? 11 : 8;
        Connection().SimEngineCount = 4;
        Regional::Current().Decimal = QLatin1Char(',');
        Regional::Current().Thousands = QLatin1Char('.');
    }
    ~Simulator() { ResetServerObjects(); }
    bool Ok() const { return ok_; }

private:
    std::unique_ptr<QCoreApplication> app_;
    std::shared_ptr<FakeSimulator> sim_;
    bool ok_ = false;
};

void BM_FsDecodeAndRecord(benchmark::State& state)
{
    Simulator simulator(false);
    if (!simulator.Ok()) {
        state.SkipWithError("no simulator");
        return;
    }
    FSUIPC().PeekAll();
    for (auto _ : state) {
        modMain::DecodeFsDataSet(RunObjects());
        benchmark::DoNotOptimize(Cycle().SimDataRecord.size());
    }
    state.counters["words"] = static_cast<double>(Cycle().SimDataRecord.count(' '));
    state.counters["bytes"] = static_cast<double>(Cycle().SimDataRecord.size());
}
BENCHMARK(BM_FsDecodeAndRecord)->Unit(benchmark::kMicrosecond);

// The whole cycle, the exchange with the in-process simulator included.
void BM_FsCycle(benchmark::State& state)
{
    Simulator simulator(false);
    if (!simulator.Ok()) {
        state.SkipWithError("no simulator");
        return;
    }
    for (auto _ : state) {
        modMain::RunFsDataCycle(RunObjects());
        benchmark::DoNotOptimize(Cycle().SimDataRecord.size());
    }
}
BENCHMARK(BM_FsCycle)->Unit(benchmark::kMicrosecond);

void BM_XPlaneDecodeAndRecord(benchmark::State& state)
{
    Simulator simulator(true);
    if (!simulator.Ok()) {
        state.SkipWithError("no simulator");
        return;
    }
    FSUIPC().PeekAllXPlane();
    for (auto _ : state) {
        modMain::DecodeXPlaneDataSet(RunObjects());
        benchmark::DoNotOptimize(Cycle().SimDataRecord.size());
    }
    state.counters["words"] = static_cast<double>(Cycle().SimDataRecord.count(' '));
}
BENCHMARK(BM_XPlaneDecodeAndRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
