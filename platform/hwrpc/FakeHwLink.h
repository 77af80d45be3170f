#pragma once
#include <QHash>
#include <QList>
#include <functional>
#include "platform/hwrpc/IHwLink.h"

// A client in memory: records every call and answers read-backs from a table
// (0 of the asked type when a member has no entry).
class FakeHwLink : public IHwLink {
public:
    bool Call(const HwRequest& request, HwReply* reply, QString* error) override;

    QList<HwRequest> calls;
    QHash<uint32_t, HwValue> answers;
    // Set: every call fails as a broken link would.
    bool down = false;
    // Set: replies with this status instead of Ok.
    HwStatus status = HwStatus::Ok;
    std::function<void(const HwRequest&)> onCall;
};
