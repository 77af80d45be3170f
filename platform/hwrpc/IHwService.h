#pragma once
#include <QString>
#include <cstdint>
#include "platform/hwrpc/HwValue.h"

// What the client's socket server asks of the hardware interface: one
// connection is one connector.
class IHwService {
public:
    virtual ~IHwService() = default;
    // A driver connected; false with the reason refuses the connection.
    virtual bool Open(uint64_t connection, QString* refusal) = 0;
    virtual HwReply Call(uint64_t connection, const HwRequest& request) = 0;
    virtual void Close(uint64_t connection) = 0;
};
