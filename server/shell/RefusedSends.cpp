#include "server/shell/RefusedSends.h"
#include <linux/errqueue.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <cerrno>
#include <cstring>

bool RefusedSends::Enable(qintptr descriptor)
{
    if (descriptor < 0)
        return false;
    const int fd = static_cast<int>(descriptor);
    const int on = 1;
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return false;
    if (local.ss_family == AF_INET6) {
        // A dual-stack socket reports IPv4 peers through the IPv6 option.
        return setsockopt(fd, SOL_IPV6, IPV6_RECVERR, &on, sizeof on) == 0;
    }
    return setsockopt(fd, SOL_IP, IP_RECVERR, &on, sizeof on) == 0;
}

std::vector<RefusedSends::Refusal> RefusedSends::Drain(qintptr descriptor)
{
    std::vector<Refusal> refusals;
    if (descriptor < 0)
        return refusals;
    const int fd = static_cast<int>(descriptor);
    // The queue is bounded by the socket's receive buffer; the cap only keeps
    // a broken socket from holding the caller.
    for (int n = 0; n < 4096; ++n) {
        char data[64];
        sockaddr_storage target{};
        alignas(cmsghdr) char control[512];
        iovec iov{data, sizeof data};
        msghdr message{};
        message.msg_name = &target;
        message.msg_namelen = sizeof target;
        message.msg_iov = &iov;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (recvmsg(fd, &message, MSG_ERRQUEUE | MSG_DONTWAIT) < 0)
            break;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
            const bool v4 = c->cmsg_level == SOL_IP && c->cmsg_type == IP_RECVERR;
            const bool v6 = c->cmsg_level == SOL_IPV6 && c->cmsg_type == IPV6_RECVERR;
            if (!v4 && !v6)
                continue;
            sock_extended_err error{};
            std::memcpy(&error, CMSG_DATA(c), sizeof error);
            if (error.ee_errno != ECONNREFUSED && error.ee_errno != EHOSTUNREACH && error.ee_errno != ENETUNREACH)
                continue;
            Refusal r;
            r.error = static_cast<int>(error.ee_errno);
            r.to.setAddress(reinterpret_cast<const sockaddr*>(&target));
            if (target.ss_family == AF_INET)
                r.port = ntohs(reinterpret_cast<const sockaddr_in*>(&target)->sin_port);
            else if (target.ss_family == AF_INET6)
                r.port = ntohs(reinterpret_cast<const sockaddr_in6*>(&target)->sin6_port);
            refusals.push_back(r);
        }
    }
    return refusals;
}
