#pragma once
#include <functional>
#include <map>
#include "client/hardware/HwConnectors.h"
#include "client/hardware/IdlePanelCommands.h"
#include "platform/hwrpc/IHwService.h"

class Hardwareclass;

// The hardware interface behind the client's socket: each connection holds
// a connector; calls go by dispatch identifier to the shared Hardwareclass
// and on to the panel the shell hands over (none while no panel is open).
class HardwareService : public IHwService {
public:
    HardwareService(const QString& textFolder, std::function<IPanelCommands*()> panel,
                    std::function<void(const QString&)> log);

    bool Open(uint64_t connection, QString* refusal) override;
    HwReply Call(uint64_t connection, const HwRequest& request) override;
    void Close(uint64_t connection) override;

    const HwConnectors& Connectors() const { return connectors_; }

private:
    HwConnectors connectors_;
    std::function<IPanelCommands*()> panel_;
    std::function<void(const QString&)> log_;
    IdlePanelCommands idle_;
    std::map<uint64_t, std::shared_ptr<Hardwareclass>> open_;
};
