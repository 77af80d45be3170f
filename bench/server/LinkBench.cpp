#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include "platform/dialogs/ScriptedDialogs.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/clsFSUIPC.h"

// Goal: one full FS data set (112 requests, 6984 bytes) with the stand-in
// simulator in under 0.5 ms median, below 1 % of the 60 ms data cycle.

namespace {

// The stand-in simulator on a socket of its own, for the whole run.
class Standin {
public:
    Standin()
    {
        static int argc = 1;
        static char name[] = "bench_server_link";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app_ = std::make_unique<QCoreApplication>(argc, argv);
        socket_ = dir_.filePath(QStringLiteral("sim.sock"));
        process_.start(QStringLiteral(KX_STANDIN),
                       {"--quiet", "--name", socket_, "--image", QStringLiteral(KX_DATA "/standin/airliner.txt")});
        QByteArray out;
        while (process_.waitForReadyRead(5000) && !out.contains("LISTENING"))
            out += process_.readAllStandardOutput();
        ok_ = out.contains("LISTENING");
        SetDialogs(std::make_unique<ScriptedDialogs>());
        link_ = std::make_unique<clsFSUIPC>(std::make_unique<LocalSocketTransport>(socket_));
        LinkTiming fast;
        fast.versionPauseMs = 0;
        link_->SetTiming(fast);
        ok_ = ok_ && link_->Open();
        link_->Offset_APHeading(0x07CC);
    }
    ~Standin()
    {
        link_.reset();
        process_.kill();
        process_.waitForFinished();
    }
    bool Ok() const { return ok_; }
    clsFSUIPC& Link() { return *link_; }

private:
    std::unique_ptr<QCoreApplication> app_;
    QTemporaryDir dir_;
    QString socket_;
    QProcess process_;
    std::unique_ptr<clsFSUIPC> link_;
    bool ok_ = false;
};

Standin& TheStandin()
{
    static Standin standin;
    return standin;
}

void BM_FsDataSetExchange(benchmark::State& state)
{
    Standin& s = TheStandin();
    if (!s.Ok()) {
        state.SkipWithError("the stand-in simulator did not start");
        return;
    }
    for (auto _ : state)
        s.Link().PeekAll();
    state.SetBytesProcessed(state.iterations() * 6984 * 2);
}
BENCHMARK(BM_FsDataSetExchange)->Unit(benchmark::kMicrosecond)->Repetitions(5);

void BM_XPlaneDataSetExchange(benchmark::State& state)
{
    Standin& s = TheStandin();
    if (!s.Ok()) {
        state.SkipWithError("the stand-in simulator did not start");
        return;
    }
    for (auto _ : state)
        s.Link().PeekAllXPlane();
}
BENCHMARK(BM_XPlaneDataSetExchange)->Unit(benchmark::kMicrosecond);

void BM_SingleWrite(benchmark::State& state)
{
    Standin& s = TheStandin();
    if (!s.Ok()) {
        state.SkipWithError("the stand-in simulator did not start");
        return;
    }
    int32_t result = 0;
    for (auto _ : state)
        s.Link().WriteByte(0x0BCC, 1, 0, result);
}
BENCHMARK(BM_SingleWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
