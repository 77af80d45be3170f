#pragma once
#include <cstdint>

// A filter in the kernel on the frame port's socket: once FlightGear's
// sender is known, every other sender's datagram is dropped before it is
// queued, so that a flood of the port never takes the room of FlightGear's
// frames (the port's queue holds only a few large datagrams). The kernel
// counts what it dropped; the adapter tells it once.
namespace FgFrameFilter {

// Only datagrams from this IPv4 address and UDP port (host order) are queued
// from now on; false when the socket takes no filter.
bool KeepOnly(int socket, uint32_t address, uint16_t port);
// Every sender's datagrams again.
void Clear(int socket);
// Datagrams the kernel dropped for this socket so far (filtered or found no
// room); -1 when it does not say.
int64_t Dropped(int socket);

}  // namespace FgFrameFilter
