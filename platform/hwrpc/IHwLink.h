#pragma once
#include <QString>
#include "platform/hwrpc/HwValue.h"

// A driver's side of the hardware interface: one synchronous call.
class IHwLink {
public:
    virtual ~IHwLink() = default;
    // False with the reason when no reply came (link down, time-out, garbled
    // reply); a reply with a failing status is still a reply.
    virtual bool Call(const HwRequest& request, HwReply* reply, QString* error) = 0;
};
