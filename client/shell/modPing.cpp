#include "client/shell/modPing.h"
#include <QHostAddress>
#include <QHostInfo>

bool modPing::CheckHost(const QString& host, QString* address)
{
    if (host.trimmed().isEmpty())
        return false;
    QHostAddress literal;
    if (literal.setAddress(host.trimmed())) {
        *address = literal.toString();
        return true;
    }
    const QHostInfo info = QHostInfo::fromName(host.trimmed());
    for (const QHostAddress& a : info.addresses()) {
        if (a.protocol() == QAbstractSocket::IPv4Protocol) {
            *address = a.toString();
            return true;
        }
    }
    return false;
}
