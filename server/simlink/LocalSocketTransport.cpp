#include "server/simlink/LocalSocketTransport.h"
#include <sys/socket.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QLocalSocket>
#include "common/paths/RuntimePaths.h"

namespace {
constexpr int kConnectTimeoutMs = 2000;
}

LocalSocketTransport::LocalSocketTransport(QString serverName) : name_(std::move(serverName)) {}

LocalSocketTransport::~LocalSocketTransport() = default;

QString LocalSocketTransport::DefaultName() { return RuntimePaths::SimulatorLinkSocket(); }

QString LocalSocketTransport::Where() const
{
    if (anotherUser_)
        return "The link socket " + name_ +
               " is served by a program of another user, not used. Start the stand-in simulator or the simulator "
               "adapter as this user, or name another socket with --sim-link.";
    return "No simulator answered on the link socket " + name_ +
           ". Start the stand-in simulator (peers/standin) or a simulator adapter there, or name another socket "
           "with --sim-link.";
}

QString LocalSocketTransport::Connect()
{
    Disconnect();
    anotherUser_ = false;
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(name_);
    if (!socket_->waitForConnected(kConnectTimeoutMs)) {
        Disconnect();
        return {};
    }
    // Whoever answers on the name feeds every cockpit and gets the server's
    // writes: only a simulator end of this same user is taken (a link name in
    // a shared folder can be taken by anyone).
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (::getsockopt(static_cast<int>(socket_->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 ||
        cred.uid != ::getuid()) {
        anotherUser_ = true;
        Disconnect();
        return {};
    }
    std::vector<uint8_t> reply;
    if (RoundTrip(LinkFrame::Type::Hello, {}, &reply, kConnectTimeoutMs) != Status::Ok || reply.empty()) {
        Disconnect();
        return {};
    }
    return QString::fromLatin1(reinterpret_cast<const char*>(reply.data()), static_cast<qsizetype>(reply.size()));
}

void LocalSocketTransport::Disconnect()
{
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
    reader_ = LinkFrame::Reader{};
}

ISimTransport::Status LocalSocketTransport::Exchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs)
{
    std::vector<uint8_t> reply;
    const Status s = RoundTrip(LinkFrame::Type::Process, area, &reply, timeoutMs);
    if (s != Status::Ok)
        return s;
    // An answer of another length than the area sent cannot be matched to
    // the requests: it counts as bad data and nothing is copied.
    if (reply.size() != area.size() + 4) {
        *answer = 0;
        return Status::Ok;
    }
    *answer = LinkArea::Get32(reply.data());
    std::copy(reply.begin() + 4, reply.end(), area.begin());
    return Status::Ok;
}

ISimTransport::Status LocalSocketTransport::SendKey(int32_t keyCode, uint32_t* answer, int timeoutMs)
{
    uint8_t payload[4];
    LinkArea::Put32(payload, static_cast<uint32_t>(keyCode));
    std::vector<uint8_t> reply;
    const Status s = RoundTrip(LinkFrame::Type::Key, payload, &reply, timeoutMs);
    if (s == Status::Ok)
        *answer = reply.size() == 4 ? LinkArea::Get32(reply.data()) : 0;
    return s;
}

ISimTransport::Status LocalSocketTransport::RoundTrip(LinkFrame::Type type, std::span<const uint8_t> payload,
                                                      std::vector<uint8_t>* reply, int timeoutMs)
{
    if (!socket_ || socket_->state() != QLocalSocket::ConnectedState)
        return Status::Failed;
    const uint32_t sequence = ++sequence_;
    const std::vector<uint8_t> frame = LinkFrame::Encode(type, sequence, payload);
    QElapsedTimer clock;
    clock.start();
    if (socket_->write(reinterpret_cast<const char*>(frame.data()), static_cast<qint64>(frame.size())) !=
        static_cast<qint64>(frame.size()))
        return Status::Failed;
    while (socket_->bytesToWrite() > 0) {
        if (!socket_->waitForBytesWritten(std::max(1, timeoutMs - static_cast<int>(clock.elapsed()))))
            return socket_->state() == QLocalSocket::ConnectedState ? Status::TimedOut : Status::Failed;
    }
    for (;;) {
        // Answers to earlier sends that timed out are still on their way:
        // only the answer with this send's number counts.
        while (auto f = reader_.Next()) {
            if (f->header.sequence == sequence && f->header.type == type) {
                *reply = std::move(f->payload);
                return Status::Ok;
            }
        }
        if (reader_.Broken()) {
            Disconnect();
            return Status::Failed;
        }
        const int left = timeoutMs - static_cast<int>(clock.elapsed());
        if (left <= 0)
            return Status::TimedOut;
        if (!socket_->waitForReadyRead(left)) {
            if (socket_->state() != QLocalSocket::ConnectedState)
                return Status::Failed;
            if (clock.elapsed() >= timeoutMs)
                return Status::TimedOut;
        }
        const QByteArray bytes = socket_->readAll();
        reader_.Append(
            std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
    }
}
