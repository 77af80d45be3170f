#pragma once
#include <QString>
#include <cstdint>
#include <functional>

// The host check of the server PC: name resolution and one ICMP echo. The
// name decides where the client calls; the echo is only told, as a PC that
// does not answer it (off, booting, behind a filter, a slow link) may answer
// the link all the same.
namespace modPing {

// Long enough for a loaded LAN, Wi-Fi or a VPN; the window's echo runs off
// its thread (HostCheck).
inline constexpr int kEchoTimeoutMs = 1000;
// The status the classic echo interface gave for its own time-out.
inline constexpr int kClassicTimeoutStatus = 25;
// The status of an address that is not a dotted IPv4 address.
inline constexpr int32_t kBadAddressStatus = -1;

// True when the host answered the echo; `address` then holds the dotted
// address that was pinged. On false `address` is not changed.
bool CheckHost(const QString& host, QString* address);
// True when the text is a dotted address or a name that resolves; `address`
// then holds the dotted address. On false `address` is not changed.
bool ResolveHost(const QString& host, QString* address);
// True when the dotted address answers one echo (or this program may not
// send ICMP at all, which is told once).
bool EchoAnswered(const QString& dottedAddress);
// True for an echo status that counts as answered (IcmpNotPermitted too,
// told once).
bool EchoStatusAnswered(int32_t status);
// The echo status for a dotted IPv4 address; kBadAddressStatus when the
// text is not one.
int32_t PingAddress(const QString& dottedAddress, const QString& payload);
// The dotted form of the first IPv4 address the name resolves to, or "".
// It may take as long as the system's resolver does (a name server that is
// down is waited for per try): the window calls it off its thread
// (HostCheck).
QString ResolveHostName(const QString& hostName);
// What ResolveHostName asks: the system's resolver, or the one given (from
// any thread). Gives the one it replaces; an empty one is the system's.
using NameResolver = std::function<QString(const QString& hostName)>;
NameResolver SetNameResolver(NameResolver resolver);
// The system's resolver (QHostInfo).
QString SystemResolve(const QString& hostName);
// The name of an echo status ("ip success", "ip req timed out", ...).
QString EchoStatusText(int32_t status);
// True when the text is a dotted IPv4 address (four numbers 0..255).
bool IsDottedAddress(const QString& text);

}  // namespace modPing
