// One driver call over the local socket: a lamp pass makes three of these
// every 500 ms and a key press one, so a call must stay far below a
// millisecond (goal: median under 0.2 ms). The client's side runs the real
// dispatch on its own thread's event loop, as the client's window thread does.
#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include "bench/support/BenchCommandLine.h"
#include "client/hardware/FakePanelCommands.h"
#include "client/hardware/HardwareService.h"
#include "common/hardware/HardwareMembers.h"
#include "platform/hwrpc/HwRpcClient.h"
#include "platform/hwrpc/HwRpcServer.h"

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

class ClientSide {
public:
    explicit ClientSide(const QString& folder)
    {
        WriteFile(folder + "/butsort.txt", "\"Command\",0\r\n\"MCP_ALTHLD\",137\r\n");
        WriteFile(folder + "/localsort.txt", "");
        WriteFile(folder + "/anasort.txt", "\"MCP_SPD_SET\",84\r\n");
        panel.params["Get_ParamSet1"] = 34;
        anchor.moveToThread(&thread);
        thread.start();
        QMetaObject::invokeMethod(
            &anchor,
            [this, folder] {
                service = std::make_unique<HardwareService>(
                    folder, [this] { return &panel; }, [](const QString&) {});
                server = std::make_unique<HwRpcServer>(*service, [](const QString&) {});
                QString error;
                server->Listen(folder + "/hw/hardware", &error);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ClientSide()
    {
        QMetaObject::invokeMethod(
            &anchor,
            [this] {
                server.reset();
                service.reset();
            },
            Qt::BlockingQueuedConnection);
        thread.quit();
        thread.wait();
    }

    QThread thread;
    QObject anchor;
    FakePanelCommands panel;
    std::unique_ptr<HardwareService> service;
    std::unique_ptr<HwRpcServer> server;
};

void Call(benchmark::State& state, const char* member, const HwValue& argument)
{
    QTemporaryDir dir;
    ClientSide client(dir.path());
    HwRpcClient link;
    QString error;
    if (!link.Connect(dir.path() + "/hw/hardware", &error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    const HwRequest request{Hardware::DispatchIdOfName(member), argument};
    HwReply reply;
    for (auto _ : state) {
        if (!link.Call(request, &reply, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
        client.panel.calls.clear();
    }
}

void BM_ReadBackCall(benchmark::State& state) { Call(state, "Get_ParamSet1", {}); }
void BM_AnalogCommandCall(benchmark::State& state) { Call(state, "MCP_SPD_SET", 250.0f); }

BENCHMARK(BM_ReadBackCall)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_AnalogCommandCall)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv)
{
    AnswerHelpAndVersion(argc, argv, "[--benchmark_filter=REGEX] [other --benchmark_ options]",
                         "Times the hardware interface's calls over its local socket.");
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
