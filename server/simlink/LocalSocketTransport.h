#pragma once
#include <memory>
#include "common/simwire/LinkProtocol.h"
#include "server/simlink/SimTransport.h"

class QLocalSocket;

// The simulator over a local socket (a Unix domain socket on Linux). The name
// is a QLocalSocket server name or a full socket path. Every exchange blocks
// the calling thread in the socket's own waits; no event loop runs meanwhile.
// Only a peer of this same user is taken (checked by the socket's own
// credentials, as the hardware socket checks its peer).
class LocalSocketTransport : public ISimTransport {
public:
    explicit LocalSocketTransport(QString serverName);
    ~LocalSocketTransport() override;

    QString Connect() override;
    void Disconnect() override;
    Status Exchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs) override;
    Status SendKey(int32_t keyCode, uint32_t* answer, int timeoutMs) override;
    QString Where() const override;

    // The name used when nothing else is configured.
    static QString DefaultName();

private:
    Status RoundTrip(LinkFrame::Type type, std::span<const uint8_t> payload, std::vector<uint8_t>* reply,
                     int timeoutMs);

    QString name_;
    std::unique_ptr<QLocalSocket> socket_;
    LinkFrame::Reader reader_;
    uint32_t sequence_ = 0;
    bool anotherUser_ = false;  // the last Connect found another user's program on the name
};
