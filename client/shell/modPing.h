#pragma once
#include <QString>
#include <cstdint>

// The host check of the server PC: name resolution and one ICMP echo with a
// 25 ms wait. Only a good echo reply counts.
namespace modPing {

inline constexpr int kEchoTimeoutMs = 25;

// True when the host answered; `address` then holds the dotted address that
// was pinged. On false `address` is not changed.
bool CheckHost(const QString& host, QString* address);
// The echo status for a dotted IPv4 address; -1 when the text is not one.
int32_t PingAddress(const QString& dottedAddress, const QString& payload);
// The dotted form of the first IPv4 address the name resolves to, or "".
QString ResolveHostName(const QString& hostName);
// The name of an echo status ("ip success", "ip req timed out", ...).
QString EchoStatusText(int32_t status);
// True when the text is a dotted IPv4 address (four numbers 0..255).
bool IsDottedAddress(const QString& text);

}  // namespace modPing
