#include "platform/hwrpc/HwRpcServer.h"
#include <sys/socket.h>
#include <unistd.h>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <vector>
#include "platform/hwrpc/HwFrames.h"
#include "platform/hwrpc/HwSocketPath.h"
#include "platform/hwrpc/IHwService.h"

namespace {

// The user of the process at the other end, or -1 when it cannot be told.
long PeerUid(const QLocalSocket* socket)
{
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (::getsockopt(static_cast<int>(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0)
        return -1;
    return static_cast<long>(cred.uid);
}

}  // namespace

HwRpcServer::HwRpcServer(IHwService& service, std::function<void(const QString&)> log, QObject* parent)
    : QObject(parent), service_(service), log_(std::move(log)), allowedUid_(::getuid())
{
}

HwRpcServer::~HwRpcServer() { Stop(); }

bool HwRpcServer::Listen(const QString& socketPath, QString* error)
{
    Stop();
    if (!HwSocketPath::PrepareFolder(QFileInfo(socketPath).path(), error))
        return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket another client of this user still answers on stays: taking
    // it over would leave that client's drivers talking to this one. Only
    // a socket left behind by a client that did not end cleanly is removed.
    {
        QLocalSocket probe;
        probe.connectToServer(socketPath);
        if (probe.waitForConnected(kProbeMs)) {
            probe.abort();
            *error = socketPath + QStringLiteral(
                                      ": another Vantrel of this user serves the hardware drivers there; "
                                      "this one does not");
            delete server_;
            server_ = nullptr;
            return false;
        }
    }
    QLocalServer::removeServer(socketPath);
    if (!server_->listen(socketPath)) {
        *error = socketPath + QStringLiteral(": ") + server_->errorString();
        delete server_;
        server_ = nullptr;
        return false;
    }
    connect(server_, &QLocalServer::newConnection, this, &HwRpcServer::Accept);
    return true;
}

void HwRpcServer::Stop()
{
    while (!peers_.empty()) {
        QLocalSocket* socket = peers_.begin()->first;
        Gone(socket);
        socket->abort();
        socket->deleteLater();
    }
    if (server_) {
        server_->close();
        delete server_;
        server_ = nullptr;
    }
}

bool HwRpcServer::Listening() const { return server_ && server_->isListening(); }

void HwRpcServer::Accept()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        Peer& peer = peers_[socket];
        peer.id = nextId_++;
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            Gone(socket);
            socket->deleteLater();
        });
        const long uid = PeerUid(socket);
        if (uid != static_cast<long>(allowedUid_)) {
            Drop(socket, QStringLiteral("a program of user %1 refused").arg(uid));
            continue;
        }
        QString refusal;
        if (!service_.Open(peer.id, &refusal)) {
            socket->write(HwFrames::EncodeReply({HwStatus::Refused, refusal}));
            socket->flush();
            // The service has said why in the log.
            Gone(socket, false);
            socket->disconnectFromServer();
            continue;
        }
        peer.open = true;
        socket->write(HwFrames::EncodeReply({HwStatus::Ok, {}}));
        if (socket->bytesAvailable() > 0)
            Read(socket);
    }
}

void HwRpcServer::ServeWaiting()
{
    std::vector<QLocalSocket*> sockets;
    for (const auto& [socket, peer] : peers_)
        if (peer.open)
            sockets.push_back(socket);
    for (QLocalSocket* socket : sockets) {
        if (peers_.count(socket) == 0)
            continue;
        socket->waitForReadyRead(0);
        if (socket->bytesAvailable() > 0)
            Read(socket);
        socket->flush();
    }
}

void HwRpcServer::Read(QLocalSocket* socket)
{
    auto it = peers_.find(socket);
    if (it == peers_.end() || !it->second.open)
        return;
    Peer& peer = it->second;
    peer.reader.Append(socket->readAll());
    QByteArray payload;
    for (;;) {
        const HwFrameReader::Result result = peer.reader.Next(&payload);
        if (result == HwFrameReader::Result::NeedMore)
            return;
        if (result == HwFrameReader::Result::Oversized) {
            Drop(socket, QStringLiteral("frame of %1 bytes refused").arg(peer.reader.AnnouncedLength()));
            return;
        }
        HwRequest request;
        QString error;
        HwReply reply;
        if (HwFrames::DecodeRequest(payload, &request, &error)) {
            reply = service_.Call(peer.id, request);
        } else {
            log_(QStringLiteral("Hardware driver %1: request refused: %2").arg(peer.id).arg(error));
            reply = {HwStatus::Refused, error};
        }
        socket->write(HwFrames::EncodeReply(reply));
    }
}

void HwRpcServer::Drop(QLocalSocket* socket, const QString& reason)
{
    auto it = peers_.find(socket);
    log_(QStringLiteral("Hardware driver %1: %2").arg(it == peers_.end() ? 0 : it->second.id).arg(reason));
    Gone(socket, false);
    socket->disconnectFromServer();
}

void HwRpcServer::Gone(QLocalSocket* socket, bool reportCut)
{
    auto it = peers_.find(socket);
    if (it == peers_.end())
        return;
    if (reportCut && it->second.reader.Pending() > 0)
        log_(QStringLiteral("Hardware driver %1: connection ended inside a frame").arg(it->second.id));
    if (it->second.open)
        service_.Close(it->second.id);
    peers_.erase(it);
}
