#pragma once
#include <memory>
#include "platform/hwrpc/HwFrameReader.h"
#include "platform/hwrpc/IHwLink.h"

class QLocalSocket;

// A driver's connection to the client: connecting is creating a connector,
// each call waits for its reply up to the time-out. The client answers on its
// window thread, which on a loaded PC can be busy for many seconds (a panel
// built afresh for the server's set-up took a minute with every core busy): the
// time-out is for a client that hangs.
class HwRpcClient : public IHwLink {
public:
    static constexpr int kTimeoutMs = 60000;
    explicit HwRpcClient(int timeoutMs = kTimeoutMs);
    ~HwRpcClient() override;

    // Connects and waits for the client's greeting; false with the reason
    // (no client, or the client refused the connector).
    bool Connect(const QString& socketPath, QString* error);
    bool Connected() const;
    void Disconnect();

    bool Call(const HwRequest& request, HwReply* reply, QString* error) override;

private:
    bool ReadReply(HwReply* reply, QString* error);

    int timeoutMs_;
    std::unique_ptr<QLocalSocket> socket_;
    HwFrameReader reader_;
};
