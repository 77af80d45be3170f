#include "platform/hwrpc/HwRpcClient.h"
#include <sys/socket.h>
#include <unistd.h>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include "platform/hwrpc/HwFrames.h"

HwRpcClient::HwRpcClient(int timeoutMs) : timeoutMs_(timeoutMs) {}

HwRpcClient::~HwRpcClient() { Disconnect(); }

bool HwRpcClient::Connect(const QString& socketPath, QString* error)
{
    Disconnect();
    socket_ = std::make_unique<QLocalSocket>();
    socket_->connectToServer(socketPath);
    if (!socket_->waitForConnected(timeoutMs_)) {
        const QLocalSocket::LocalSocketError e = socket_->error();
        *error = socketPath + QStringLiteral(": ") +
                 (e == QLocalSocket::ServerNotFoundError || e == QLocalSocket::ConnectionRefusedError
                      ? QStringLiteral("no client serves hardware drivers here (is Vantrel running?)")
                      : socket_->errorString());
        socket_.reset();
        return false;
    }
    // Only a client of this same user may have the driver's calls (and tell
    // it which port to open): a socket another user put in place is left.
    struct ucred cred {};
    socklen_t length = sizeof cred;
    if (::getsockopt(static_cast<int>(socket_->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &length) != 0 ||
        cred.uid != ::getuid()) {
        *error = socketPath + QStringLiteral(": served by a program of another user, not used");
        socket_.reset();
        return false;
    }
    HwReply greeting;
    if (!ReadReply(&greeting, error)) {
        socket_.reset();
        return false;
    }
    if (greeting.status != HwStatus::Ok) {
        const QString* reason = std::get_if<QString>(&greeting.result);
        *error = reason ? *reason : HwStatusText(greeting.status);
        socket_.reset();
        return false;
    }
    return true;
}

bool HwRpcClient::Connected() const { return socket_ && socket_->state() == QLocalSocket::ConnectedState; }

void HwRpcClient::Disconnect()
{
    if (socket_) {
        socket_->abort();
        socket_.reset();
    }
    reader_ = HwFrameReader();
}

bool HwRpcClient::Call(const HwRequest& request, HwReply* reply, QString* error)
{
    if (!Connected()) {
        *error = QStringLiteral("not connected to the client");
        return false;
    }
    socket_->write(HwFrames::EncodeRequest(request));
    if (!socket_->flush() && socket_->bytesToWrite() > 0 && !socket_->waitForBytesWritten(timeoutMs_)) {
        *error = QStringLiteral("cannot send to the client");
        return false;
    }
    return ReadReply(reply, error);
}

bool HwRpcClient::ReadReply(HwReply* reply, QString* error)
{
    const QDeadlineTimer deadline(timeoutMs_);
    QByteArray payload;
    for (;;) {
        switch (reader_.Next(&payload)) {
            case HwFrameReader::Result::Frame:
                if (!HwFrames::DecodeReply(payload, reply, error)) {
                    Disconnect();
                    return false;
                }
                return true;
            case HwFrameReader::Result::Oversized:
                *error = QStringLiteral("oversized reply from the client");
                Disconnect();
                return false;
            case HwFrameReader::Result::NeedMore:
                break;
        }
        if (socket_->bytesAvailable() > 0) {
            reader_.Append(socket_->readAll());
            continue;
        }
        if (deadline.hasExpired() || !socket_->waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            *error = socket_->state() == QLocalSocket::ConnectedState ? QStringLiteral("no reply from the client")
                                                                      : QStringLiteral("the client has gone");
            Disconnect();
            return false;
        }
        reader_.Append(socket_->readAll());
    }
}
