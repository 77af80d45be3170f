#include "client/shell/modPing.h"
#include <QHostAddress>
#include <QHostInfo>
#include <QRegularExpression>
#include <mutex>
#include <utility>
#include "client/panel/frmPanel.h"
#include "client/shell/frmMainClient.h"
#include "common/classic/Cp1252.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "platform/icmp/IcmpEcho.h"

namespace modPing {

bool IsDottedAddress(const QString& text)
{
    static const QRegularExpression dotted(QStringLiteral("^(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})$"));
    const QRegularExpressionMatch m = dotted.match(text);
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 4; ++i)
        if (m.captured(i).toInt() > 255)
            return false;
    return true;
}

namespace {

std::mutex resolverMutex;
NameResolver resolverInUse;

}  // namespace

NameResolver SetNameResolver(NameResolver resolver)
{
    std::lock_guard<std::mutex> lock(resolverMutex);
    return std::exchange(resolverInUse, std::move(resolver));
}

QString ResolveHostName(const QString& hostName)
{
    if (hostName.isEmpty())
        return {};
    NameResolver resolver;
    {
        std::lock_guard<std::mutex> lock(resolverMutex);
        resolver = resolverInUse;
    }
    return resolver ? resolver(hostName) : SystemResolve(hostName);
}

QString SystemResolve(const QString& hostName) { return FirstIPv4(QHostInfo::fromName(hostName).addresses()); }

int32_t PingAddress(const QString& dottedAddress, const QString& payload)
{
    if (!IsDottedAddress(dottedAddress))
        return kBadAddressStatus;
    const quint32 address = QHostAddress(dottedAddress).toIPv4Address();
    return EchoSender().Echo(address, ToCp1252(payload), kEchoTimeoutMs);
}

QString EchoStatusText(int32_t status)
{
    switch (status) {
        case IcmpSuccess:
            return QStringLiteral("ip success");
        case IcmpBufferTooSmall:
            return QStringLiteral("ip buf too_small");
        case IcmpDestNetUnreachable:
            return QStringLiteral("ip dest net unreachable");
        case IcmpDestHostUnreachable:
            return QStringLiteral("ip dest host unreachable");
        case IcmpDestProtocolUnreachable:
            return QStringLiteral("ip dest prot unreachable");
        case IcmpDestPortUnreachable:
            return QStringLiteral("ip dest port unreachable");
        case IcmpNoResources:
            return QStringLiteral("ip no resources");
        case IcmpBadOption:
            return QStringLiteral("ip bad option");
        case IcmpHardwareError:
            return QStringLiteral("ip hw_error");
        case IcmpPacketTooBig:
            return QStringLiteral("ip packet too_big");
        case IcmpTimedOut:
            return QStringLiteral("ip req timed out");
        case IcmpBadRequest:
            return QStringLiteral("ip bad req");
        case IcmpBadRoute:
            return QStringLiteral("ip bad route");
        case IcmpTtlExpiredTransit:
            return QStringLiteral("ip ttl expired transit");
        case IcmpTtlExpiredReassembly:
            return QStringLiteral("ip ttl expired reassem");
        case IcmpParameterProblem:
            return QStringLiteral("ip param_problem");
        case IcmpSourceQuench:
            return QStringLiteral("ip source quench");
        case IcmpOptionTooBig:
            return QStringLiteral("ip option too_big");
        case IcmpBadDestination:
            return QStringLiteral("ip bad destination");
        case IcmpAddressDeleted:
            return QStringLiteral("ip addr deleted");
        case IcmpSpecMtuChange:
            return QStringLiteral("ip spec mtu change");
        case IcmpMtuChange:
            return QStringLiteral("ip mtu_change");
        case IcmpUnload:
            return QStringLiteral("ip unload");
        case IcmpAddressAdded:
            return QStringLiteral("ip addr added");
        case IcmpGeneralFailure:
            return QStringLiteral("ip general failure");
        case IcmpPending:
            return QStringLiteral("ip pending");
        case kBadAddressStatus:
            return QStringLiteral("inet_addr: bad IP format");
        case kClassicTimeoutStatus:
            return QStringLiteral("ping timeout");
        default:
            return QStringLiteral("unknown  msg returned");
    }
}

bool ResolveHost(const QString& host, QString* address)
{
    QString text = host.trimmed();
    // A name, with or without a domain part, is resolved; a dotted address is
    // used as it stands.
    if (!text.isEmpty() && !IsDottedAddress(text))
        text = ResolveHostName(text);
    if (text.isEmpty())
        return false;
    *address = text;
    return true;
}

bool EchoAnswered(const QString& dottedAddress)
{
    return EchoStatusAnswered(PingAddress(dottedAddress, QStringLiteral("Test Up")));
}

bool EchoStatusAnswered(int32_t status)
{
    if (status == IcmpNotPermitted) {
        // Without the right to send ICMP the resolved address decides: a
        // note for the log, once, not the status bar's.
        static bool told = false;
        if (!told) {
            told = true;
            WriteLog(
                QStringLiteral("Host check: this program may not send ICMP echo requests; "
                               "name resolution decides"));
        }
        return true;
    }
    return EchoStatusText(status) == QStringLiteral("ip success");
}

bool CheckHost(const QString& host, QString* address)
{
    QString text;
    if (!ResolveHost(host, &text) || !EchoAnswered(text))
        return false;
    *address = text;
    return true;
}

}  // namespace modPing
