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
        connections_.push_back(
            {socket, std::make_unique<LinkFrame::Reader>(), std::make_unique<std::deque<LinkFrame::Reader::Frame>>()});
        LinkFrame::Reader* reader = connections_.back().reader.get();
        std::deque<LinkFrame::Reader::Frame>* waiting = connections_.back().waiting.get();
        connect(socket, &QLocalSocket::readyRead, this,
                [this, socket, reader, waiting] { Serve(socket, *reader, *waiting); });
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

void SimulatorEnd::Resume()
{
    // Answering may close a connection (its peer gone): over a copy.
    std::vector<std::pair<QLocalSocket*, std::deque<LinkFrame::Reader::Frame>*>> all;
    for (const Connection& c : connections_)
        if (!c.waiting->empty())
            all.emplace_back(c.socket, c.waiting.get());
    for (const auto& [socket, waiting] : all)
        Answer(socket, *waiting);
}

void SimulatorEnd::Serve(QLocalSocket* socket, LinkFrame::Reader& reader, std::deque<LinkFrame::Reader::Frame>& waiting)
{
    const QByteArray bytes = socket->readAll();
    reader.Append(std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
    while (auto frame = reader.Next())
        waiting.push_back(std::move(*frame));
    Answer(socket, waiting);
    if (waiting.size() > kMostWaiting) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("DROPPED a connection that sent %1 frames while the simulator had no values")
                           .arg(waiting.size()));
        waiting.clear();
        socket->abort();
        return;
    }
    if (reader.Broken()) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("DROPPED a connection that sent a broken frame"));
        socket->abort();
    }
}

void SimulatorEnd::Answer(QLocalSocket* socket, std::deque<LinkFrame::Reader::Frame>& waiting)
{
    while (!waiting.empty()) {
        if (waiting.front().header.type == LinkFrame::Type::Process && hooks_.waitForValues && hooks_.waitForValues())
            return;
        const LinkFrame::Reader::Frame frame = std::move(waiting.front());
        waiting.pop_front();
        std::vector<uint8_t> answer;
        switch (frame.header.type) {
            case LinkFrame::Type::Hello:
                answer.assign(hooks_.windowClass.begin(), hooks_.windowClass.end());
                break;
            case LinkFrame::Type::Process: {
                if (hooks_.beforeProcess)
                    hooks_.beforeProcess();
                answer.resize(4 + frame.payload.size());
                std::copy(frame.payload.begin(), frame.payload.end(), answer.begin() + 4);
                const uint32_t word = image_.Answer(std::span(answer).subspan(4));
                LinkArea::Put32(answer.data(), word);
                break;
            }
            case LinkFrame::Type::Key: {
                const bool wellFormed = frame.payload.size() == 4;
                if (hooks_.onKey)
                    hooks_.onKey(wellFormed ? static_cast<int32_t>(LinkArea::Get32(frame.payload.data())) : 0);
                answer.resize(4);
                LinkArea::Put32(answer.data(), wellFormed ? 1 : 0);
                break;
            }
        }
        const std::vector<uint8_t> out = LinkFrame::Encode(frame.header.type, frame.header.sequence, answer);
        socket->write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size()));
    }
}
