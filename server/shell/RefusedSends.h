#pragma once
#include <QHostAddress>
#include <vector>

// What the network says back about datagrams a UDP socket sent: on Linux an
// unconnected UDP socket hears of a refused datagram (the ICMP answer of a
// host with no listener on the port) only when the socket asks for its
// errors; they then wait in the socket's error queue.
//
// Reading the queue has a catch with QUdpSocket: a queued error wakes its
// read notifier, and Qt keeps the notifier off until the next datagram is
// read. So whoever drains the queue on readyRead must read (or try to read)
// a datagram afterwards, or the socket goes deaf.
class RefusedSends {
public:
    struct Refusal {
        QHostAddress to;  // where the refused datagram went
        quint16 port = 0;
        // What was said: ECONNREFUSED (the host is there, nothing listens on
        // the port), EHOSTUNREACH or ENETUNREACH (the host is not found).
        int error = 0;
    };

    // Asks the socket (IPv4 or IPv6, by its descriptor) to queue its errors.
    static bool Enable(qintptr descriptor);
    // Takes every queued error off the socket and returns those that say the
    // datagram's target cannot be reached (port refused, host or network
    // unreachable). Never blocks.
    static std::vector<Refusal> Drain(qintptr descriptor);
};
