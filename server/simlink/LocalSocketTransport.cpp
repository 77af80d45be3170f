#include "server/simlink/LocalSocketTransport.h"
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include "common/paths/RuntimePaths.h"

namespace {
// A listener whose queue is full takes no connection: the connect gives up.
constexpr int kConnectTimeoutMs = 2000;
// A simulator end that took the connection is there: on a busy PC (a
// simulator loading its scenery, every core taken) its answer to the greeting
// can take seconds, and giving up sooner would tell the user that no
// simulator answered.
constexpr int kGreetingTimeoutMs = 15000;
// A wait is made of slices this long; between two, the wait looks whether
// the program is asked to end.
constexpr int kWatchMs = 200;
}  // namespace

LocalSocketTransport::LocalSocketTransport(QString serverName) : name_(std::move(serverName)) {}

LocalSocketTransport::~LocalSocketTransport() = default;

QString LocalSocketTransport::DefaultName() { return RuntimePaths::SimulatorLinkSocket(); }

QString LocalSocketTransport::Where() const
{
    const QString there = "The simulator end on the link socket " + name_;
    const QString startAgain = QStringLiteral(
        " Start the stand-in simulator (standin) or a simulator adapter (fglink) there again, or name another socket "
        "with --sim-link.");
    switch (met_) {
        case Met::AnotherUser:
            return "The link socket " + name_ +
                   " is served by a program of another user, not used. Start the stand-in simulator or the simulator "
                   "adapter as this user, or name another socket with --sim-link.";
        case Met::Silent:
            return there + " took the connection but did not answer within " +
                   QString::number(kGreetingTimeoutMs / 1000) + " s. Start it again.";
        case Met::Closed:
            return there + " closed the connection before it answered the greeting." + startAgain;
        case Met::Broken:
            return there + " answered with bytes that are no link frame: it is no simulator end of this suite." +
                   startAgain;
        case Met::NoName:
            return there + " answered the greeting with no window name." + startAgain;
        case Met::Greeted:
            return there + " greeted as \"" + greeting_ +
                   "\" but did not answer the first requests as a simulator does." + startAgain;
        case Met::Nobody:
            break;
    }
    return "No simulator answered on the link socket " + name_ +
           ". Start the stand-in simulator (standin) or a simulator adapter (fglink) there, or name another socket "
           "with --sim-link.";
}

QString LocalSocketTransport::Connect()
{
    Disconnect();
    met_ = Met::Nobody;
    greeting_.clear();
    const QByteArray path =
        QFile::encodeName(name_.startsWith(QLatin1Char('/')) ? name_ : QDir::tempPath() + QLatin1Char('/') + name_);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name_.isEmpty() || static_cast<size_t>(path.size()) >= sizeof address.sun_path)
        return {};
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The send time-out also bounds a connect to a listener whose queue is full.
    if (fd_ < 0 || !SetTimeout(SO_SNDTIMEO, kConnectTimeoutMs, &sendTimeoutMs_) ||
        ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        Disconnect();
        return {};
    }
    // Whoever answers on the name feeds every cockpit and gets the server's
    // writes: only a simulator end of this same user is taken (a link name in
    // a shared folder can be taken by anyone).
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (::getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 || cred.uid != ::getuid()) {
        met_ = Met::AnotherUser;
        Disconnect();
        return {};
    }
    std::vector<uint8_t> reply;
    sawBroken_ = false;
    const Status greeted = RoundTrip(LinkFrame::Type::Hello, {}, &reply, kGreetingTimeoutMs);
    if (greeted != Status::Ok || reply.empty()) {
        met_ = greeted == Status::TimedOut ? Met::Silent
               : greeted == Status::Ok     ? Met::NoName
               : sawBroken_                ? Met::Broken
               : greeted == Status::Failed ? Met::Closed
                                           : Met::Nobody;
        Disconnect();
        return {};
    }
    met_ = Met::Greeted;
    const QString name =
        QString::fromLatin1(reinterpret_cast<const char*>(reply.data()), static_cast<qsizetype>(reply.size()));
    // Told in a box: printable characters only, and not too many.
    for (const QChar c : name.left(64))
        greeting_ += c.isPrint() ? c : QChar(u'?');
    return name;
}

void LocalSocketTransport::Disconnect()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    sendTimeoutMs_ = receiveTimeoutMs_ = -1;
    pendingSequence_ = 0;
    unsent_.clear();
    reader_ = LinkFrame::Reader{};
}

bool LocalSocketTransport::SetTimeout(int option, int ms, int* current)
{
    if (*current == ms)
        return true;
    const timeval tv{ms / 1000, (ms % 1000) * 1000};
    if (::setsockopt(fd_, SOL_SOCKET, option, &tv, sizeof tv) != 0)
        return false;
    *current = ms;
    return true;
}

ISimTransport::Status LocalSocketTransport::TakeAnswer(std::span<uint8_t> area, uint32_t* answer,
                                                       const std::vector<uint8_t>& reply)
{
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

ISimTransport::Status LocalSocketTransport::Exchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs)
{
    std::vector<uint8_t> reply;
    const Status s = RoundTrip(LinkFrame::Type::Process, area, &reply, timeoutMs);
    return s == Status::Ok ? TakeAnswer(area, answer, reply) : s;
}

ISimTransport::Status LocalSocketTransport::AwaitExchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs)
{
    std::vector<uint8_t> reply;
    const std::optional<Status> s = AwaitPending(LinkFrame::Type::Process, &reply, timeoutMs);
    if (!s)
        return Exchange(area, answer, timeoutMs);
    return *s == Status::Ok ? TakeAnswer(area, answer, reply) : *s;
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

ISimTransport::Status LocalSocketTransport::AwaitKey(int32_t keyCode, uint32_t* answer, int timeoutMs)
{
    std::vector<uint8_t> reply;
    const std::optional<Status> s = AwaitPending(LinkFrame::Type::Key, &reply, timeoutMs);
    if (!s)
        return SendKey(keyCode, answer, timeoutMs);
    if (*s == Status::Ok)
        *answer = reply.size() == 4 ? LinkArea::Get32(reply.data()) : 0;
    return *s;
}

ISimTransport::Status LocalSocketTransport::Flush(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!unsent_.empty()) {
        const int left = ms - static_cast<int>(clock.elapsed());
        if (left <= 0)
            return Status::TimedOut;
        if (!SetTimeout(SO_SNDTIMEO, std::min(left, kWatchMs), &sendTimeoutMs_)) {
            Disconnect();
            return Status::Failed;
        }
        const ssize_t n = ::send(fd_, unsent_.data(), unsent_.size(), MSG_NOSIGNAL);
        if (n > 0) {
            unsent_.erase(unsent_.begin(), unsent_.begin() + n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (EndAsked())
                return Status::Ended;
        } else if (n < 0 && errno != EINTR) {
            Disconnect();
            return Status::Failed;
        }
    }
    return Status::Ok;
}

ISimTransport::Status LocalSocketTransport::Queue(LinkFrame::Type type, uint32_t sequence,
                                                  std::span<const uint8_t> payload, int timeoutMs)
{
    // A frame is queued whole even when the rest of the one before is still
    // unsent: the far side reads them in order.
    const std::vector<uint8_t> frame = LinkFrame::Encode(type, sequence, payload);
    if (unsent_.empty())
        unsent_ = frame;
    else
        unsent_.insert(unsent_.end(), frame.begin(), frame.end());
    return Flush(timeoutMs);
}

ISimTransport::Status LocalSocketTransport::RoundTrip(LinkFrame::Type type, std::span<const uint8_t> payload,
                                                      std::vector<uint8_t>* reply, int timeoutMs)
{
    if (fd_ < 0)
        return Status::Failed;
    const uint32_t sequence = ++sequence_;
    pendingSequence_ = 0;
    QElapsedTimer clock;
    clock.start();
    Status s = Queue(type, sequence, payload, timeoutMs);
    if (s == Status::Ok)
        s = Receive(sequence, type, reply, timeoutMs - static_cast<int>(clock.elapsed()));
    // Queued whole, the frame reaches the far end with the next send even
    // when this one timed out: its answer is still to come.
    if (s == Status::TimedOut || s == Status::Ended) {
        pendingSequence_ = sequence;
        pendingType_ = type;
    }
    return s;
}

std::optional<ISimTransport::Status> LocalSocketTransport::AwaitPending(LinkFrame::Type type,
                                                                        std::vector<uint8_t>* reply, int timeoutMs)
{
    if (fd_ < 0)
        return Status::Failed;
    if (pendingSequence_ == 0 || pendingType_ != type)
        return std::nullopt;
    QElapsedTimer clock;
    clock.start();
    const uint32_t greeting = ++sequence_;
    if (const Status s = Queue(LinkFrame::Type::Hello, greeting, {}, timeoutMs); s != Status::Ok)
        return s;
    bool greeted = false;
    const Status s =
        Receive(pendingSequence_, type, reply, timeoutMs - static_cast<int>(clock.elapsed()), greeting, &greeted);
    if (s == Status::Ok)
        pendingSequence_ = 0;
    return s == Status::TimedOut && greeted ? Status::Busy : s;
}

ISimTransport::Status LocalSocketTransport::Receive(uint32_t sequence, LinkFrame::Type type,
                                                    std::vector<uint8_t>* reply, int timeoutMs, uint32_t greeting,
                                                    bool* greeted)
{
    QElapsedTimer clock;
    clock.start();
    const auto left = [&] { return timeoutMs - static_cast<int>(clock.elapsed()); };
    incoming_.resize(LinkFrame::kHeaderSize + LinkFrame::kMaxPayload);
    int wait = timeoutMs;
    for (;;) {
        // Answers to earlier sends that timed out are still on their way:
        // only the answer with this send's number counts.
        while (auto f = reader_.Next()) {
            if (f->header.sequence == sequence && f->header.type == type) {
                *reply = std::move(f->payload);
                return Status::Ok;
            }
            if (greeting != 0 && f->header.sequence == greeting && f->header.type == LinkFrame::Type::Hello)
                *greeted = true;
        }
        if (reader_.Broken()) {
            sawBroken_ = true;
            Disconnect();
            return Status::Failed;
        }
        if (wait <= 0)
            return Status::TimedOut;
        // A whole slice as a rule: the socket keeps its time-out set.
        if (!SetTimeout(SO_RCVTIMEO, std::min(wait, kWatchMs), &receiveTimeoutMs_)) {
            Disconnect();
            return Status::Failed;
        }
        const ssize_t n = ::recv(fd_, incoming_.data(), incoming_.size(), 0);
        if (n > 0) {
            reader_.Append(std::span(incoming_.data(), static_cast<size_t>(n)));
        } else if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
            Disconnect();  // the simulator went away
            return Status::Failed;
        } else if (errno != EINTR && EndAsked()) {
            // A whole slice and nothing came: an answer that comes within
            // one is still taken, a stall is not waited out.
            return Status::Ended;
        }
        wait = left();
    }
}
