#include "common/paths/Names.h"
#include <QNetworkInterface>
#include <QRegularExpression>

bool IsFolderName(const QString& name)
{
    static const QRegularExpression bad(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    return !name.isEmpty() && name.size() <= 255 && name != "." && name != ".." && !name.contains(bad) &&
           name.trimmed() == name;
}

bool IsHostName(const QString& name)
{
    static const QRegularExpression host(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    return name.size() <= 253 && host.match(name).hasMatch() && !name.contains(QStringLiteral(".."));
}

QString OwnIPv4Address()
{
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

QString FirstIPv4(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& a : addresses)
        if (a.protocol() == QAbstractSocket::IPv4Protocol)
            return a.toString();
    return {};
}
