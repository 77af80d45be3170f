#include "platform/icmp/IcmpEcho.h"
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

uint16_t Checksum(const unsigned char* data, size_t length)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < length; i += 2)
        sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (length & 1)
        sum += static_cast<uint32_t>(data[length - 1] << 8);
    while (sum >> 16)
        sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::unique_ptr<IEchoSender>& Installed()
{
    static std::unique_ptr<IEchoSender> sender;
    return sender;
}

}  // namespace

int32_t SocketEchoSender::Echo(uint32_t address, const QByteArray& payload, int timeoutMs)
{
    bool raw = false;
    int opened = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (opened < 0) {
        raw = true;
        opened = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    const Fd sock(opened);
    const int fd = sock.get();
    if (fd < 0)
        return (errno == EPERM || errno == EACCES) ? IcmpNotPermitted : IcmpGeneralFailure;

    static uint16_t sequence = 0;
    const uint16_t id = static_cast<uint16_t>(::getpid() & 0xFFFF);
    const uint16_t seq = ++sequence;
    QByteArray packet(8, '\0');
    packet[0] = static_cast<char>(ICMP_ECHO);
    packet[4] = static_cast<char>(id >> 8);
    packet[5] = static_cast<char>(id & 0xFF);
    packet[6] = static_cast<char>(seq >> 8);
    packet[7] = static_cast<char>(seq & 0xFF);
    packet += payload;
    const uint16_t sum = Checksum(reinterpret_cast<const unsigned char*>(packet.constData()), packet.size());
    packet[2] = static_cast<char>(sum >> 8);
    packet[3] = static_cast<char>(sum & 0xFF);

    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    if (::sendto(fd, packet.constData(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        return (errno == EHOSTUNREACH)  ? IcmpDestHostUnreachable
               : (errno == ENETUNREACH) ? IcmpDestNetUnreachable
                                        : IcmpGeneralFailure;

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    unsigned char buffer[1500];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return IcmpTimedOut;
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready == 0)
            return IcmpTimedOut;
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return IcmpGeneralFailure;
        }
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n = ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n <= 0)
            continue;
        const unsigned char* icmp = buffer;
        ssize_t length = n;
        if (raw) {  // a raw socket delivers the IP header too
            const size_t header = static_cast<size_t>(buffer[0] & 0x0F) * 4;
            if (static_cast<size_t>(n) < header + 8)
                continue;
            icmp += header;
            length -= static_cast<ssize_t>(header);
        }
        if (length < 8 || ntohl(from.sin_addr.s_addr) != address)
            continue;
        const uint16_t replySeq = static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
        // On a datagram ICMP socket the kernel sets the identifier itself.
        const uint16_t replyId = static_cast<uint16_t>(icmp[4] << 8 | icmp[5]);
        if (icmp[0] == ICMP_ECHOREPLY && replySeq == seq && (!raw || replyId == id))
            return IcmpSuccess;
        if (icmp[0] == ICMP_DEST_UNREACH)
            return IcmpDestHostUnreachable;
    }
}

IEchoSender& EchoSender()
{
    auto& s = Installed();
    if (!s)
        s = std::make_unique<SocketEchoSender>();
    return *s;
}

std::unique_ptr<IEchoSender> SetEchoSender(std::unique_ptr<IEchoSender> sender)
{
    auto previous = std::move(Installed());
    Installed() = std::move(sender);
    return previous;
}
