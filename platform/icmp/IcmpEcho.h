#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// One ICMP echo with a short wait, on a datagram ICMP socket where the system
// allows it to this user, else on a raw socket. Status values follow the
// classic echo interface: 0 success, 11010 timed out, 11050 general failure.
enum IcmpStatus : int32_t {
    IcmpSuccess = 0,
    IcmpBufferTooSmall = 11001,
    IcmpDestNetUnreachable = 11002,
    IcmpDestHostUnreachable = 11003,
    IcmpDestProtocolUnreachable = 11004,
    IcmpDestPortUnreachable = 11005,
    IcmpNoResources = 11006,
    IcmpBadOption = 11007,
    IcmpHardwareError = 11008,
    IcmpPacketTooBig = 11009,
    IcmpTimedOut = 11010,
    IcmpBadRequest = 11011,
    IcmpBadRoute = 11012,
    IcmpTtlExpiredTransit = 11013,
    IcmpTtlExpiredReassembly = 11014,
    IcmpParameterProblem = 11015,
    IcmpSourceQuench = 11016,
    IcmpOptionTooBig = 11017,
    IcmpBadDestination = 11018,
    IcmpAddressDeleted = 11019,
    IcmpSpecMtuChange = 11020,
    IcmpMtuChange = 11021,
    IcmpUnload = 11022,
    IcmpAddressAdded = 11023,
    IcmpGeneralFailure = 11050,
    IcmpPending = 11255,
    // Not a status of the classic interface: this process may not send ICMP
    // at all (no datagram ICMP socket allowed and no right to a raw socket).
    IcmpNotPermitted = -2,
};

class IEchoSender {
public:
    virtual ~IEchoSender() = default;
    // Sends one echo request with the payload to the IPv4 address (host byte
    // order) and waits up to timeoutMs for its reply.
    virtual int32_t Echo(uint32_t address, const QByteArray& payload, int timeoutMs) = 0;
};

// The system's ICMP.
class SocketEchoSender : public IEchoSender {
public:
    int32_t Echo(uint32_t address, const QByteArray& payload, int timeoutMs) override;
};

// The installed sender (the socket one unless a test installed another).
IEchoSender& EchoSender();
std::unique_ptr<IEchoSender> SetEchoSender(std::unique_ptr<IEchoSender> sender);
