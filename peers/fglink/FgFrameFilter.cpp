#include "peers/fglink/FgFrameFilter.h"
#include <linux/filter.h>
#include <linux/sock_diag.h>
#include <sys/socket.h>
#include <array>

namespace FgFrameFilter {

bool KeepOnly(int socket, uint32_t address, uint16_t port)
{
    // The program sees the datagram from its UDP header on; the IP header
    // lies before it (SKF_NET_OFF).
    std::array<sock_filter, 6> code{{
        BPF_STMT(BPF_LD | BPF_H | BPF_ABS, 0),  // UDP source port
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, port, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, static_cast<uint32_t>(SKF_NET_OFF + 12)),  // IPv4 source address
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, address, 0, 1), BPF_STMT(BPF_RET | BPF_K, 0xFFFFFFFFu),  // keep it whole
        BPF_STMT(BPF_RET | BPF_K, 0),                                                                // drop it
    }};
    const sock_fprog program{static_cast<unsigned short>(code.size()), code.data()};
    return ::setsockopt(socket, SOL_SOCKET, SO_ATTACH_FILTER, &program, sizeof program) == 0;
}

void Clear(int socket)
{
    int unused = 0;
    ::setsockopt(socket, SOL_SOCKET, SO_DETACH_FILTER, &unused, sizeof unused);
}

int64_t Dropped(int socket)
{
    std::array<uint32_t, SK_MEMINFO_VARS> info{};
    socklen_t size = sizeof info;
    if (::getsockopt(socket, SOL_SOCKET, SO_MEMINFO, info.data(), &size) != 0 || size <= SK_MEMINFO_DROPS * 4)
        return -1;
    return info[SK_MEMINFO_DROPS];
}

}  // namespace FgFrameFilter
