#include "server/shell/NoSlotPorts.h"
#include <QDateTime>
#include <QNetworkDatagram>
#include <QUdpSocket>
#include "common/classic/Cp1252.h"
#include "common/link/ServerText.h"
#include "server/state/ServerWindow.h"

NoSlotPorts::NoSlotPorts(QObject* parent) : QObject(parent) {}

NoSlotPorts::~NoSlotPorts() = default;

void NoSlotPorts::Close()
{
    sockets_.clear();
    logged_.clear();
    replies_.clear();
}

int NoSlotPorts::BoundCount() const { return static_cast<int>(sockets_.size()); }

QString NoSlotPorts::Reason(int port, int basePort, int served)
{
    const QString ports = served == 1
                              ? "port " + QString::number(basePort)
                              : "ports " + QString::number(basePort) + "-" + QString::number(basePort + served - 1);
    return "no connection on port " + QString::number(port) + ": Kordex serves " + QString::number(served) +
           (served == 1 ? " client" : " clients") + " (" + ports + ")";
}

void NoSlotPorts::Bind(const QHostAddress& address, int basePort, int served)
{
    Close();
    basePort_ = basePort;
    served_ = served;
    for (int i = served; i <= kMaxClients; ++i) {
        const int port = basePort + i;
        if (port > 65535)
            break;
        auto socket = std::make_unique<QUdpSocket>();
        if (!socket->bind(address, static_cast<quint16>(port), QAbstractSocket::DontShareAddress))
            continue;
        QUdpSocket* s = socket.get();
        connect(s, &QUdpSocket::readyRead, this, [this, s] { Read(s); });
        sockets_.push_back(std::move(socket));
    }
}

void NoSlotPorts::Read(QUdpSocket* socket)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket->receiveDatagram(2048);
        if (!d.isValid() || !d.data().startsWith("Connection on"))
            continue;
        const quint16 port = socket->localPort();
        const QString why = Reason(port, basePort_, served_);
        if (!logged_[port]) {
            logged_[port] = true;
            const QString line = "Call from " + d.senderAddress().toString() + " refused, " + why;
            ServerWindow().SetStatusText(2, line);  // and the log
        }
        // One answer a second per port at most: forged calls draw no flood.
        int count = 0;
        if (replies_.try_emplace(port, 1000).first->second.Count(QDateTime::currentMSecsSinceEpoch(), &count))
            socket->writeDatagram(ToCp1252(Link::WriteRefusal(why)), d.senderAddress(),
                                  static_cast<quint16>(d.senderPort()));
    }
}
