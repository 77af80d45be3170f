#include "peers/standin/StandinSimulator.h"
#include <QFile>
#include <QTimer>
#include <cstdio>
#include "common/simwire/SimOffsets.h"
#include "peers/simend/LinkListener.h"

StandinSimulator::StandinSimulator(Options options) : options_(std::move(options)), end_(image_, EndHooks())
{
    image_.SetU32(SimOffset::InterfaceVersion, 0x40000001);  // interface version 4.000a
    image_.SetU32(SimOffset::SimulatorVersion, SimOffset::SimulatorMark | 8);
    image_.onWrite = [this](const OffsetImage::Write& w) { Log(OffsetImage::LogLine(w)); };
    clock_.start();
    log_.Open(options_.logFile);
}

StandinSimulator::~StandinSimulator() = default;

bool StandinSimulator::Listen(QString* error)
{
    // Identity last, over whatever the image file said.
    if (options_.simulatorNumber >= 0)
        image_.SetU32(SimOffset::SimulatorVersion,
                      SimOffset::SimulatorMark | static_cast<uint32_t>(options_.simulatorNumber & 0xFFFF));
    if (options_.xPlane)
        image_.SetU8(SimOffset::XPlaneInterface, 1);
    if (options_.loadingMs > 0) {
        image_.SetU8(SimOffset::ReadyToFly, 1);
        ScriptStep ready;
        ready.fromMs = ready.toMs = options_.loadingMs;
        ready.offset = SimOffset::ReadyToFly;
        ready.type = QStringLiteral("u8");
        script_.push_back(ready);
    }

    if (!end_.Listen(options_.name, error))
        return false;
    // Whoever started the stand-in waits for this line, also with --quiet.
    Log("LISTENING " + end_.ServerName(), true);
    return true;
}

QString StandinSimulator::SocketPath(const QString& name) { return LinkSocketPath(name); }

QString StandinSimulator::ServerName() const { return end_.ServerName(); }

void StandinSimulator::Stall(int ms)
{
    if (stalled_)
        return;
    stalled_ = true;
    Log(QStringLiteral("STALL %1 ms").arg(ms), true);
    QTimer::singleShot(ms, this, [this] {
        stalled_ = false;
        Log(QStringLiteral("STALL over"), true);
        end_.Resume();
    });
}

SimulatorEnd::Hooks StandinSimulator::EndHooks()
{
    SimulatorEnd::Hooks hooks;
    hooks.windowClass = options_.windowClass.toLatin1();
    // Its own seconds, on which the server's guidance steps; a script may
    // still set them.
    hooks.beforeProcess = [this] {
        image_.SetF64(SimOffset::SimulatedSeconds, clock_.elapsed() / 1000.0);
        RunScript(script_, image_, clock_.elapsed());
    };
    hooks.waitForValues = [this] { return stalled_; };
    hooks.onKey = [this](int32_t key) { Log(OffsetImage::KeyLogLine(key)); };
    hooks.log = [this](const QString& line) { Log(line); };
    return hooks;
}

void StandinSimulator::Log(const QString& line, bool alwaysEcho)
{
    log_.Write(line, options_.echo || alwaysEcho);
    if (onLog)
        onLog(line);
}
