#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <memory>
#include "platform/dialogs/ScriptedDialogs.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/clsFSUIPC.h"

// The server's link through the FlightGear adapter fglink, beside the same
// through the stand-in (bench_server_link): one whole FS data set and one
// write. The FlightGear peer is played here: one frame of every property of
// the protocol file by UDP, and a property server that takes the adapter's
// "set" lines.

namespace {

QCoreApplication& App()
{
    static int argc = 1;
    static char name[] = "bench_server_fglink";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    return *app;
}

class Adapter {
public:
    Adapter()
    {
        App();
        properties_.listen(QHostAddress::LocalHost, 0);
        QUdpSocket probe;
        probe.bind(QHostAddress::LocalHost, 0);
        const quint16 framePort = probe.localPort();
        probe.close();
        socket_ = dir_.filePath(QStringLiteral("sim.sock"));
        process_.start(QStringLiteral(KX_FGLINK),
                       {"--quiet", "--name", socket_, "--mapping", KX_DATA "/fglink/c172p.map", "--protocol",
                        KX_DATA "/fglink/Protocol/kordexfg.xml", "--frame-port", QString::number(framePort),
                        "--property-port", QString::number(properties_.serverPort())});
        QByteArray out;
        while (process_.waitForReadyRead(5000) && !out.contains("LISTENING"))
            out += process_.readAllStandardOutput();
        ok_ = out.contains("LISTENING");
        // One frame, every value 1.
        QFile xml(KX_DATA "/fglink/Protocol/kordexfg.xml");
        xml.open(QIODevice::ReadOnly);
        const int chunks = static_cast<int>(xml.readAll().count("<chunk>"));
        QByteArray frame = "1";
        for (int i = 1; i < chunks; ++i)
            frame += ",1";
        QUdpSocket sender;
        sender.writeDatagram(frame + "\n", QHostAddress::LocalHost, framePort);
        while (process_.waitForReadyRead(5000) && !out.contains("FlightGear connected"))
            out += process_.readAllStandardOutput();
        properties_.waitForNewConnection(2000);
        peer_.reset(properties_.nextPendingConnection());
        SetDialogs(std::make_unique<ScriptedDialogs>());
        link_ = std::make_unique<clsFSUIPC>(std::make_unique<LocalSocketTransport>(socket_));
        LinkTiming fast;
        fast.versionPauseMs = 0;
        link_->SetTiming(fast);
        ok_ = ok_ && peer_ && link_->Open();
        link_->Offset_APHeading(0x07CC);
    }
    ~Adapter()
    {
        link_.reset();
        process_.kill();
        process_.waitForFinished();
    }
    bool Ok() const { return ok_; }
    clsFSUIPC& Link() { return *link_; }
    // What the property server has received so far.
    qint64 Drain()
    {
        peer_->waitForReadyRead(0);
        return peer_->readAll().size();
    }

private:
    QTemporaryDir dir_;
    QString socket_;
    QProcess process_;
    QTcpServer properties_;
    std::unique_ptr<QTcpSocket> peer_;
    std::unique_ptr<clsFSUIPC> link_;
    bool ok_ = false;
};

Adapter& TheAdapter()
{
    static Adapter adapter;
    return adapter;
}

void BM_FgLinkFsDataSet(benchmark::State& state)
{
    Adapter& a = TheAdapter();
    if (!a.Ok()) {
        state.SkipWithError("the adapter did not start");
        return;
    }
    for (auto _ : state)
        a.Link().PeekAll();
    state.SetBytesProcessed(state.iterations() * 6984 * 2);
}
BENCHMARK(BM_FgLinkFsDataSet)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// A mapped write: the exchange, and the adapter's "set" to FlightGear.
void BM_FgLinkWrite(benchmark::State& state)
{
    Adapter& a = TheAdapter();
    if (!a.Ok()) {
        state.SkipWithError("the adapter did not start");
        return;
    }
    int32_t result = 0;
    int n = 0;
    for (auto _ : state) {
        a.Link().WriteByte(0x0280, 1, static_cast<uint8_t>(n++ & 1), result);
        if ((n & 1023) == 0) {
            state.PauseTiming();
            a.Drain();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FgLinkWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
