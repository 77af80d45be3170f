#include "peers/simend/SimulatorEnd.h"
#include <QLocalServer>
#include <QLocalSocket>
#include <algorithm>
#include "common/simwire/OffsetImage.h"
#include "peers/simend/LinkListener.h"

SimulatorEnd::SimulatorEnd(OffsetImage& image, Hooks hooks) : image_(image), hooks_(std::move(hooks)) {}

SimulatorEnd::~SimulatorEnd()
{
    // Sockets closing as the server goes must not call back into a half
    // destroyed end.
    for (const Connection& c : connections_)
        c.socket->disconnect(this);
    if (server_)
        server_->disconnect(this);
}

bool SimulatorEnd::Listen(const QString& name, QString* error)
{
    server_ = ListenOnLink(name, error);
    if (!server_)
        return false;
    connect(server_.get(), &QLocalServer::newConnection, this, &SimulatorEnd::Accept);
    return true;
}

QString SimulatorEnd::ServerName() const { return server_ ? server_->fullServerName() : QString(); }

void SimulatorEnd::DropAll()
{
    std::vector<QLocalSocket*> sockets;
    for (const Connection& c : connections_)
        sockets.push_back(c.socket);
    for (QLocalSocket* s : sockets)
        s->abort();
}

void SimulatorEnd::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connections_.push_back({socket, std::make_unique<LinkFrame::Reader>()});
        LinkFrame::Reader* reader = connections_.back().reader.get();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, reader] { Serve(socket, *reader); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Closed(socket); });
    }
}

void SimulatorEnd::Closed(QLocalSocket* socket)
{
    connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                      [socket](const Connection& c) { return c.socket == socket; }),
                       connections_.end());
    socket->deleteLater();
}

void SimulatorEnd::Serve(QLocalSocket* socket, LinkFrame::Reader& reader)
{
    const QByteArray bytes = socket->readAll();
    reader.Append(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
    while (auto frame = reader.Next()) {
        std::vector<uint8_t> answer;
        switch (frame->header.type) {
            case LinkFrame::Type::Hello:
                answer.assign(hooks_.windowClass.begin(), hooks_.windowClass.end());
                break;
            case LinkFrame::Type::Process: {
                if (hooks_.beforeProcess)
                    hooks_.beforeProcess();
                answer.resize(4 + frame->payload.size());
                std::copy(frame->payload.begin(), frame->payload.end(), answer.begin() + 4);
                const uint32_t word = image_.Answer(std::span(answer).subspan(4));
                LinkArea::Put32(answer.data(), word);
                break;
            }
            case LinkFrame::Type::Key: {
                const bool wellFormed = frame->payload.size() == 4;
                if (hooks_.onKey)
                    hooks_.onKey(wellFormed ? static_cast<int32_t>(LinkArea::Get32(frame->payload.data())) : 0);
                answer.resize(4);
                LinkArea::Put32(answer.data(), wellFormed ? 1 : 0);
                break;
            }
        }
        const std::vector<uint8_t> out = LinkFrame::Encode(frame->header.type, frame->header.sequence, answer);
        socket->write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
    }
    if (reader.Broken()) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("DROPPED a connection that sent a broken frame"));
        socket->abort();
    }
}
