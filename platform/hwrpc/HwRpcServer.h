#pragma once
#include <sys/types.h>
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include "platform/hwrpc/HwFrameReader.h"

class IHwService;
class QLocalServer;
class QLocalSocket;

// The client's end of the hardware interface: a local socket server in a
// folder of this user's own. Only peers running as the same user are served;
// each connection is opened, called and closed on the service. Anything
// wrong with a peer or a frame is refused with one log line, and the client
// runs on.
class HwRpcServer : public QObject {
public:
    HwRpcServer(IHwService& service, std::function<void(const QString&)> log, QObject* parent = nullptr);
    ~HwRpcServer() override;

    // Prepares the socket's folder and listens; false with the reason. A
    // socket on which another live client answers is never replaced.
    static constexpr int kProbeMs = 2000;
    bool Listen(const QString& socketPath, QString* error);
    void Stop();
    bool Listening() const;
    int Connections() const { return static_cast<int>(peers_.size()); }
    // The user whose programs may connect (this process's own by default).
    void SetAllowedUser(uid_t uid) { allowedUid_ = uid; }
    // Answers the requests that have arrived, without the event loop (while
    // the client waits for a driver to end).
    void ServeWaiting();

private:
    struct Peer {
        uint64_t id = 0;
        HwFrameReader reader;
        bool open = false;
    };

    void Accept();
    void Read(QLocalSocket* socket);
    void Drop(QLocalSocket* socket, const QString& reason);
    void Gone(QLocalSocket* socket, bool reportCut = true);

    IHwService& service_;
    std::function<void(const QString&)> log_;
    QLocalServer* server_ = nullptr;
    std::map<QLocalSocket*, Peer> peers_;
    uint64_t nextId_ = 1;
    uid_t allowedUid_;
};
