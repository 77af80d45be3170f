#include "peers/simend/SimulatorEnd.h"
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QLocalServer>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include "common/simwire/OffsetImage.h"
#include "peers/simend/LinkListener.h"

// The listener hands each accepted descriptor over as it is, instead of
// wrapping it in a buffered socket.
class SimulatorEnd::Server : public QLocalServer {
public:
    explicit Server(std::function<void(int)> accept) : accept_(std::move(accept)) {}

protected:
    void incomingConnection(quintptr socketDescriptor) override { accept_(static_cast<int>(socketDescriptor)); }

private:
    std::function<void(int)> accept_;
};

SimulatorEnd::SimulatorEnd(OffsetImage& image, Hooks hooks) : image_(image), hooks_(std::move(hooks)) {}

SimulatorEnd::~SimulatorEnd()
{
    for (const auto& c : connections_) {
        c->readable.reset();
        c->writable.reset();
        ::close(c->fd);
    }
}

bool SimulatorEnd::Listen(const QString& name, QString* error)
{
    auto server = std::make_unique<Server>([this](int fd) { Accept(fd); });
    if (!ListenOnLink(*server, name, error))
        return false;
    server_ = std::move(server);
    return true;
}

QString SimulatorEnd::ServerName() const { return server_ ? server_->fullServerName() : QString(); }

void SimulatorEnd::DropAll()
{
    while (!connections_.empty())
        Close(connections_.back().get());
}

void SimulatorEnd::Accept(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        ::close(fd);
        return;
    }
    auto c = std::make_unique<Connection>();
    Connection* p = c.get();
    c->fd = fd;
    c->readable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    c->writable = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    c->writable->setEnabled(false);
    connect(c->readable.get(), &QSocketNotifier::activated, this, [this, p] { Serve(p); });
    connect(c->writable.get(), &QSocketNotifier::activated, this, [this, p] { Send(p); });
    connections_.push_back(std::move(c));
}

bool SimulatorEnd::Alive(const Connection* c) const
{
    return std::any_of(connections_.begin(), connections_.end(), [c](const auto& k) { return k.get() == c; });
}

void SimulatorEnd::Close(Connection* c)
{
    const auto it = std::find_if(connections_.begin(), connections_.end(), [c](const auto& k) { return k.get() == c; });
    if (it == connections_.end())
        return;
    // The notifiers may be the ones whose signal runs now: they go once it
    // has returned.
    for (QSocketNotifier* n : {c->readable.release(), c->writable.release()}) {
        n->setEnabled(false);
        n->disconnect(this);
        n->deleteLater();
    }
    ::close(c->fd);
    connections_.erase(it);
}

void SimulatorEnd::Resume()
{
    // Answering may close a connection (its peer gone): over a copy.
    std::vector<Connection*> all;
    for (const auto& c : connections_)
        if (!c->waiting.empty())
            all.push_back(c.get());
    for (Connection* c : all)
        if (Alive(c))
            Answer(c);
}

void SimulatorEnd::Serve(Connection* c)
{
    incoming_.resize(LinkFrame::kHeaderSize + LinkFrame::kMaxPayload);
    const ssize_t n = ::recv(c->fd, incoming_.data(), incoming_.size(), 0);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (n <= 0) {
        Close(c);  // the server went away
        return;
    }
    c->reader.Append(std::span(incoming_.data(), static_cast<size_t>(n)));
    while (auto frame = c->reader.Next())
        c->waiting.push_back(std::move(*frame));
    if (!Answer(c))
        return;
    if (c->waiting.size() > kMostWaiting) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("DROPPED a connection that sent %1 frames while the simulator had no values")
                           .arg(c->waiting.size()));
        Close(c);
        return;
    }
    if (c->reader.Broken()) {
        if (hooks_.log)
            hooks_.log(QStringLiteral("DROPPED a connection that sent a broken frame"));
        Close(c);
    }
}

bool SimulatorEnd::Answer(Connection* c)
{
    std::deque<LinkFrame::Reader::Frame>& waiting = c->waiting;
    const bool before = !c->unsent.empty();
    while (!waiting.empty()) {
        if (waiting.front().header.type == LinkFrame::Type::Process && hooks_.waitForValues && hooks_.waitForValues()) {
            // A greeting asks for no values: it is answered at once, behind
            // the request that waits, so the server tells a simulator that
            // keeps it waiting from one that is gone.
            for (auto it = waiting.begin() + 1; it != waiting.end();) {
                if (it->header.type != LinkFrame::Type::Hello) {
                    ++it;
                    continue;
                }
                const std::vector<uint8_t> out =
                    LinkFrame::Encode(LinkFrame::Type::Hello, it->header.sequence,
                                      std::span(reinterpret_cast<const uint8_t*>(hooks_.windowClass.constData()),
                                                static_cast<size_t>(hooks_.windowClass.size())));
                c->unsent.insert(c->unsent.end(), out.begin(), out.end());
                it = waiting.erase(it);
            }
            break;
        }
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
        c->unsent.insert(c->unsent.end(), out.begin(), out.end());
    }
    // While earlier answers wait for the socket to drain, the new ones wait
    // behind them.
    if (before || c->unsent.empty())
        return true;
    return Send(c);
}

bool SimulatorEnd::Send(Connection* c)
{
    while (!c->unsent.empty()) {
        const ssize_t n = ::send(c->fd, c->unsent.data(), c->unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n > 0) {
            c->unsent.erase(c->unsent.begin(), c->unsent.begin() + n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            c->writable->setEnabled(true);
            return true;
        } else if (n < 0 && errno != EINTR) {
            Close(c);  // the server went away
            return false;
        }
    }
    c->writable->setEnabled(false);
    return true;
}
