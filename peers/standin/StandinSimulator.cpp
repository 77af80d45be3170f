#include "peers/standin/StandinSimulator.h"
#include "peers/simend/LinkListener.h"
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <cstdio>

namespace {
constexpr uint32_t kReadyOffset = 0x3364;
}

StandinSimulator::StandinSimulator(Options options) : options_(std::move(options))
{
    image_.SetU32(0x3304, 0x40000001);  // interface version 4.000a
    image_.SetU32(0x3308, 0xFADE0000u | 8);
    image_.onWrite = [this](const OffsetImage::Write& w) { Log(OffsetImage::LogLine(w)); };
    clock_.start();
    if (!options_.logFile.isEmpty()) {
        log_.setFileName(options_.logFile);
        log_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
    }
}

StandinSimulator::~StandinSimulator() = default;

bool StandinSimulator::Listen(QString* error)
{
    // Identity last, over whatever the image file said.
    if (options_.simulatorNumber >= 0)
        image_.SetU32(0x3308, 0xFADE0000u | static_cast<uint32_t>(options_.simulatorNumber & 0xFFFF));
    if (options_.xPlane)
        image_.SetU8(0x6FFF, 1);
    if (options_.loadingMs > 0) {
        image_.SetU8(kReadyOffset, 1);
        ScriptStep ready;
        ready.fromMs = ready.toMs = options_.loadingMs;
        ready.offset = kReadyOffset;
        ready.type = QStringLiteral("u8");
        script_.push_back(ready);
    }

    server_ = ListenOnLink(options_.name, error);
    if (!server_)
        return false;
    connect(server_.get(), &QLocalServer::newConnection, this, &StandinSimulator::Accept);
    // Whoever started the stand-in waits for this line, also with --quiet.
    Log("LISTENING " + server_->fullServerName(), true);
    return true;
}

QString StandinSimulator::SocketPath(const QString& name) { return LinkSocketPath(name); }

QString StandinSimulator::ServerName() const
{
    return server_ ? server_->fullServerName() : QString();
}

void StandinSimulator::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        auto* reader = new LinkFrame::Reader;
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] { Serve(socket, reader); });
        connect(socket, &QLocalSocket::disconnected, this, [socket, reader] {
            delete reader;
            socket->deleteLater();
        });
    }
}

void StandinSimulator::Serve(QLocalSocket* socket, LinkFrame::Reader* reader)
{
    const QByteArray bytes = socket->readAll();
    reader->Append(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
    while (auto frame = reader->Next()) {
        std::vector<uint8_t> answer;
        switch (frame->header.type) {
            case LinkFrame::Type::Hello: {
                const QByteArray windowClass = options_.windowClass.toLatin1();
                answer.assign(windowClass.begin(), windowClass.end());
                break;
            }
            case LinkFrame::Type::Process: {
                RunScript(script_, image_, clock_.elapsed());
                answer.resize(4 + frame->payload.size());
                std::copy(frame->payload.begin(), frame->payload.end(), answer.begin() + 4);
                const uint32_t word = image_.Answer(std::span(answer).subspan(4));
                LinkArea::Put32(answer.data(), word);
                break;
            }
            case LinkFrame::Type::Key: {
                const int32_t key =
                    frame->payload.size() == 4 ? static_cast<int32_t>(LinkArea::Get32(frame->payload.data())) : 0;
                Log(OffsetImage::KeyLogLine(key));
                answer.resize(4);
                LinkArea::Put32(answer.data(), frame->payload.size() == 4 ? 1 : 0);
                break;
            }
        }
        const std::vector<uint8_t> out = LinkFrame::Encode(frame->header.type, frame->header.sequence, answer);
        socket->write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
    }
    if (reader->Broken()) {
        Log(QStringLiteral("DROPPED a connection that sent a broken frame"));
        socket->abort();
    }
}

void StandinSimulator::Log(const QString& line, bool alwaysEcho)
{
    // The line is on disk before the exchange is answered, so whoever made
    // the write can read it as soon as the write returns.
    if (log_.isOpen()) {
        log_.write(line.toLatin1() + '\n');
        log_.flush();
    }
    if (options_.echo || alwaysEcho) {
        std::fputs(qPrintable(line + '\n'), stdout);
        std::fflush(stdout);
    }
    if (onLog)
        onLog(line);
}
