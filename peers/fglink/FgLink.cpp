#include "peers/fglink/FgLink.h"
#include <QNetworkDatagram>
#include <QTcpSocket>
#include <QUdpSocket>
#include <cstdio>
#include <limits>
#include "common/simwire/SimOffsets.h"
#include "peers/fglink/FgFrameFilter.h"
#include "peers/fglink/ServerOffsets.h"

namespace {

QString Hex(uint32_t offset)
{
    return QStringLiteral("0x%1")
        .arg(offset, 4, 16, QLatin1Char('0'))
        .toUpper()
        .replace(QLatin1String("0X"), QLatin1String("0x"));
}
}  // namespace

FgLink::FgLink(Options options, GenericProtocol protocol, MappingTable mapping)
    : options_(std::move(options)),
      protocol_(std::move(protocol)),
      mapping_(std::move(mapping)),
      end_(image_, EndHooks())
{
    // The stand-in's identity: interface version 4.000a, FSX.
    image_.SetU32(SimOffset::InterfaceVersion, 0x40000001);
    image_.SetU32(SimOffset::SimulatorVersion, 0xFADE0000u | 8);
    image_.SetU8(SimOffset::ReadyToFly, 1);
    for (const MappingRow& row : mapping_.Rows())
        if (row.field < 0)
            image_.SetBytes(row.offset, row.Encode(row.constant));
    writtenAt_.assign(mapping_.Rows().size(), -1);
    readyField_ = static_cast<int>(protocol_.properties.indexOf(QStringLiteral("/sim/signals/fdm-initialized")));
    image_.onWrite = [this](const OffsetImage::Write& w) { OnWrite(w); };
    clock_.start();
    log_.Open(options_.logFile);
    reconnect_.setInterval(options_.reconnectMs);
    connect(&reconnect_, &QTimer::timeout, this, &FgLink::ConnectProperties);
    silence_.setInterval(std::max(100, options_.silenceMs / 3));
    connect(&silence_, &QTimer::timeout, this, &FgLink::CheckSilence);
}

FgLink::~FgLink()
{
    // Sockets closing as the members go must not call back into a half
    // destroyed adapter.
    image_.onWrite = nullptr;
    if (properties_)
        properties_->disconnect(this);
}

bool FgLink::Start(QString* error)
{
    // The engines the table says (its engine-count row); a count that comes
    // from FlightGear is not known yet: all four.
    int engines = 4;
    for (const MappingRow& r : mapping_.Rows())
        if (r.read && r.offset == SimOffset::EngineCount && r.field < 0)
            engines = std::clamp(static_cast<int>(r.constant), 1, 4);
    QStringList unmapped;
    for (const ServerOffset& s : ServerReadOffsets(engines)) {
        const bool mapped = std::any_of(mapping_.Rows().begin(), mapping_.Rows().end(),
                                        [&](const MappingRow& r) { return r.read && r.Overlaps(s.offset, 1); });
        if (!mapped)
            unmapped << Hex(s.offset) + " " + s.name;
    }
    if (!unmapped.isEmpty())
        Log("Unmapped offsets, read as 0: " + unmapped.join(QStringLiteral(", ")));

    frames_ = std::make_unique<QUdpSocket>();
    if (!frames_->bind(QHostAddress::LocalHost, options_.framePort)) {
        *error = QStringLiteral("cannot receive FlightGear's frames on 127.0.0.1:%1: %2")
                     .arg(options_.framePort)
                     .arg(frames_->errorString());
        return false;
    }
    connect(frames_.get(), &QUdpSocket::readyRead, this, &FgLink::ReadFrames);

    if (!end_.Listen(options_.linkName, error))
        return false;
    Log(QStringLiteral("Waiting for FlightGear: frames on 127.0.0.1:%1, property server at %2:%3")
            .arg(options_.framePort)
            .arg(options_.fgHost.toString())
            .arg(options_.propertyPort));
    ConnectProperties();
    reconnect_.start();
    silence_.start();
    Log("LISTENING " + end_.ServerName(), true);
    return true;
}

SimulatorEnd::Hooks FgLink::EndHooks()
{
    SimulatorEnd::Hooks hooks;
    hooks.onKey = [this](int32_t) {
        LogOnce(QStringLiteral("key"), QStringLiteral("Key codes are not passed to FlightGear; "
                                                      "bind the key in FlightGear itself"));
    };
    hooks.log = [this](const QString& line) { Log(line, true); };
    hooks.waitForValues = [this] {
        if (!Stale())
            return false;
        if (!stalled_) {
            stalled_ = true;
            Log(QStringLiteral("No frame from FlightGear for %1 ms: the server's requests wait for the next")
                    .arg(clock_.elapsed() - lastFrameMs_));
        }
        return true;
    };
    return hooks;
}

void FgLink::OnWrite(const OffsetImage::Write& w)
{
    const auto length = static_cast<uint32_t>(w.bytes.size());
    bool mapped = false;
    const auto& rows = mapping_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const MappingRow& row = rows[i];
        if (!row.write || !row.Overlaps(w.offset, length))
            continue;
        mapped = true;
        writtenAt_[i] = clock_.elapsed();
        const std::optional<double> value = row.Decode(image_);
        if (!value) {
            LogOnce("undecodable " + Hex(row.offset),
                    "A write to " + Hex(row.offset) + " holds no number for " + row.property + "; not passed on");
            continue;
        }
        if (!propertiesUp_) {
            LogOnce(QStringLiteral("write while away"),
                    QStringLiteral("Writes while FlightGear is away are not passed on"));
            continue;
        }
        const QByteArray line = "set " + row.property.toLatin1() + ' ' + QByteArray::number(*value, 'g', 12) + "\r\n";
        properties_->write(line);
    }
    if (!mapped && !(w.offset >= SimOffset::LibraryVersion && w.offset + length <= SimOffset::LibraryVersion + 2))
        LogOnce("write " + Hex(w.offset), "A write to " + Hex(w.offset) + " has no property; ignored");
}

void FgLink::ReadFrames()
{
    // A bounded read per turn: a flood of the frame port must not keep the
    // adapter from answering the server. What is left waits for the next
    // turn, after the server's requests; frames of other senders cost no
    // more than their read.
    for (int i = 0; i < kDatagramsPerTurn && frames_->hasPendingDatagrams(); ++i) {
        const QNetworkDatagram d = frames_->receiveDatagram(kMaxDatagramBytes);
        if (!FromFlightGear(d.senderAddress(), static_cast<quint16>(d.senderPort())))
            continue;
        for (const QByteArray& line : d.data().split('\n'))
            if (!line.trimmed().isEmpty())
                TakeFrame(line);
    }
    TellFilteredSenders();
    // Requests that waited for values get the newest of this turn's frames.
    end_.Resume();
    if (frames_->hasPendingDatagrams())
        QTimer::singleShot(0, this, &FgLink::ReadFrames);
}

bool FgLink::FromFlightGear(const QHostAddress& address, quint16 port)
{
    const FgSenderGate::Sender from{address.toString(), port};
    switch (gate_.Check(from)) {
        case FgSenderGate::Verdict::Take:
            return true;
        case FgSenderGate::Verdict::Learnt:
            Log(QStringLiteral("FlightGear's frames come from %1:%2").arg(from.address).arg(from.port));
            // From now on the kernel drops every other sender's datagrams.
            filtered_ =
                FgFrameFilter::KeepOnly(static_cast<int>(frames_->socketDescriptor()), address.toIPv4Address(), port);
            droppedBefore_ = FgFrameFilter::Dropped(static_cast<int>(frames_->socketDescriptor()));
            return true;
        case FgSenderGate::Verdict::Dropped:
            break;
    }
    LogOnce(QStringLiteral("sender"), QStringLiteral("Frames from %1:%2, not FlightGear's sender %3:%4; dropped "
                                                     "(said once)")
                                          .arg(from.address)
                                          .arg(from.port)
                                          .arg(gate_.Learnt()->address)
                                          .arg(gate_.Learnt()->port));
    return false;
}

void FgLink::TellFilteredSenders()
{
    if (!filtered_ || !gate_.Learnt() || logged_.contains(QStringLiteral("sender")))
        return;
    const int64_t dropped = FgFrameFilter::Dropped(static_cast<int>(frames_->socketDescriptor()));
    if (dropped <= droppedBefore_)
        return;
    LogOnce(QStringLiteral("sender"), QStringLiteral("Frames from another sender, not FlightGear's sender %1:%2; "
                                                     "dropped (said once)")
                                          .arg(gate_.Learnt()->address)
                                          .arg(gate_.Learnt()->port));
}

void FgLink::TakeFrame(const QByteArray& line)
{
    const GenericFrame f = GenericFrame::Parse(line, protocol_);
    switch (f.kind) {
        case GenericFrame::Kind::Short:
            LogOnce(QStringLiteral("short"), QStringLiteral("A frame from FlightGear with fewer values than the "
                                                            "protocol file has chunks; skipped (said once)"));
            return;
        case GenericFrame::Kind::Malformed:
            LogOnce(QStringLiteral("malformed"), QStringLiteral("A frame from FlightGear that is not the protocol "
                                                                "file's; skipped (said once)"));
            return;
        case GenericFrame::Kind::NotFinite:
            LogOnce(QStringLiteral("nan"), QStringLiteral("A frame from FlightGear with NaN or infinite values; "
                                                          "their offsets keep the last good ones (said once)"));
            break;
        case GenericFrame::Kind::Good:
            break;
    }
    const qint64 now = clock_.elapsed();
    const auto& rows = mapping_.Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const MappingRow& row = rows[i];
        if (!row.read || row.field < 0 || !f.finite[static_cast<size_t>(row.field)])
            continue;
        if (writtenAt_[i] >= 0 && now - writtenAt_[i] < options_.holdMs)
            continue;
        const double value = f.values[static_cast<size_t>(row.field)];
        // No aircraft has such a value: the offset keeps its last good one.
        if (const MappingRow::Fit fit = row.Fits(value); fit != MappingRow::Fit::Good) {
            LogOnce("range " + Hex(row.offset),
                    QStringLiteral("A frame from FlightGear with %1 = %2, %3; %4 keeps its last good value (said once)")
                        .arg(row.property)
                        .arg(value, 0, 'g', 6)
                        .arg(fit == MappingRow::Fit::Implausible
                                 ? QStringLiteral("outside %1..%2").arg(row.low, 0, 'g', 6).arg(row.high, 0, 'g', 6)
                                 : QStringLiteral("more than its offset holds"))
                        .arg(Hex(row.offset)));
            continue;
        }
        image_.SetBytes(row.offset, row.Encode(value));
    }
    ++framesTaken_;
    const qint64 quiet = lastFrameMs_ < 0 ? 0 : now - lastFrameMs_;
    lastFrameMs_ = now;
    if (silent_) {
        silent_ = false;
        Log(QStringLiteral("Frames from FlightGear again"));
    }
    if (stalled_) {
        stalled_ = false;
        Log(QStringLiteral("A frame from FlightGear after %1 ms: the waiting requests are answered").arg(quiet));
    }
    // FlightGear sends frames while it is still starting; it is ready to fly
    // once its flight model is (when the protocol file sends that signal).
    const bool flying = readyField_ < 0 ||
                        (f.finite[static_cast<size_t>(readyField_)] && f.values[static_cast<size_t>(readyField_)] != 0);
    if (flying)
        flyingSeen_ = true;
    if (propertiesUp_ && !up_ && flyingSeen_)
        SetUp(true);
}

void FgLink::ConnectProperties()
{
    if (properties_ && properties_->state() != QAbstractSocket::UnconnectedState)
        return;
    if (!properties_) {
        properties_ = std::make_unique<QTcpSocket>();
        connect(properties_.get(), &QTcpSocket::connected, this, &FgLink::PropertiesConnected);
        connect(properties_.get(), &QTcpSocket::disconnected, this, &FgLink::PropertiesLost);
        connect(properties_.get(), &QTcpSocket::errorOccurred, this, [this] {
            if (properties_->state() != QAbstractSocket::ConnectedState)
                PropertiesLost();
        });
        // The property server answers nothing in data mode; what it says
        // before is dropped.
        connect(properties_.get(), &QTcpSocket::readyRead, this, [this] { properties_->readAll(); });
    }
    properties_->connectToHost(options_.fgHost, options_.propertyPort);
}

void FgLink::PropertiesConnected()
{
    // Data mode: no prompts, no answers to "set".
    properties_->write("data\r\n");
    propertiesUp_ = true;
    gate_.Connected();
    Log(QStringLiteral("FlightGear's property server answers"));
    if (flyingSeen_ && lastFrameMs_ >= 0 && clock_.elapsed() - lastFrameMs_ < options_.silenceMs)
        SetUp(true);
}

void FgLink::PropertiesLost()
{
    if (!propertiesUp_)
        return;
    propertiesUp_ = false;
    flyingSeen_ = false;
    gate_.Lost();
    if (filtered_) {
        filtered_ = false;
        FgFrameFilter::Clear(static_cast<int>(frames_->socketDescriptor()));
    }
    Log(QStringLiteral("FlightGear's property server closed"));
    SetUp(false);
}

void FgLink::CheckSilence()
{
    TellFilteredSenders();
    // Frames that came while the adapter itself was held up are no silence.
    if (frames_ && frames_->hasPendingDatagrams())
        ReadFrames();
    const qint64 quiet = lastFrameMs_ < 0 ? std::numeric_limits<qint64>::max() : clock_.elapsed() - lastFrameMs_;
    if (up_ && !silent_ && quiet >= options_.silenceMs) {
        silent_ = true;
        Log(QStringLiteral("No frames from FlightGear for %1 ms; its last values are not served as live")
                .arg(options_.silenceMs));
    }
    // A FlightGear that sends nothing (stopped, frozen, its flight model
    // hung) keeps its property server's connection: the last values are not
    // flown as live. It is reported gone as a lost one is, and is up again
    // with its next frame.
    if (up_ && quiet >= options_.goneMs) {
        flyingSeen_ = false;
        Log(QStringLiteral("No frames from FlightGear for %1 ms: FlightGear is reported gone").arg(options_.goneMs),
            true);
        SetUp(false);
    }
}

bool FgLink::Stale() const { return up_ && lastFrameMs_ >= 0 && clock_.elapsed() - lastFrameMs_ >= options_.staleMs; }

void FgLink::SetUp(bool up)
{
    if (up == up_)
        return;
    up_ = up;
    if (up) {
        image_.SetU8(SimOffset::ReadyToFly, 0);
        Log(QStringLiteral("FlightGear connected"), true);
        return;
    }
    image_.SetU8(SimOffset::ReadyToFly, 1);
    stalled_ = false;
    // The server sees the simulator go away as a failed exchange.
    end_.DropAll();
    Log(QStringLiteral("FlightGear lost: link connections closed, waiting for FlightGear again"), true);
}

void FgLink::Log(const QString& line, bool alwaysEcho)
{
    log_.Write(line, options_.echo || alwaysEcho);
    if (onLog)
        onLog(line);
}

void FgLink::LogOnce(const QString& kind, const QString& line)
{
    if (logged_.contains(kind))
        return;
    logged_.insert(kind);
    Log(line);
}
