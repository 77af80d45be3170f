#pragma once
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <vector>
#include "server/shell/LogThrottle.h"

class QUdpSocket;

// The client ports past the served ones, up to the most clients a server
// serves: a cockpit PC set up for a port the server has no connection for
// would otherwise call into silence (its calls refused by this PC's kernel,
// which the caller never hears). Each such port answers a call with a
// refusal that says why, and the log says it once per port.
class NoSlotPorts : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxClients = 64;

    explicit NoSlotPorts(QObject* parent = nullptr);
    ~NoSlotPorts() override;

    // Binds `address` on the ports basePort + served .. basePort + kMaxClients
    // (the port of a 65th client included). A port another program holds is
    // left alone. Closes what was bound before.
    void Bind(const QHostAddress& address, int basePort, int served);
    void Close();
    int BoundCount() const;

    // Why a call to `port` is refused.
    static QString Reason(int port, int basePort, int served);

private:
    void Read(QUdpSocket* socket);

    std::vector<std::unique_ptr<QUdpSocket>> sockets_;
    std::map<quint16, bool> logged_;
    std::map<quint16, LogThrottle> replies_;
    int basePort_ = 0;
    int served_ = 0;
};
