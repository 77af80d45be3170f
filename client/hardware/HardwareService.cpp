#include "client/hardware/HardwareService.h"
#include "client/hardware/Hardwareclass.h"
#include "common/hardware/HardwareMembers.h"

HardwareService::HardwareService(const QString& textFolder, std::function<IPanelCommands*()> panel,
                                 std::function<void(const QString&)> log)
    : connectors_(textFolder), panel_(std::move(panel)), log_(std::move(log))
{
}

bool HardwareService::Open(uint64_t connection, QString* refusal)
{
    std::shared_ptr<Hardwareclass> object = connectors_.Create(refusal);
    if (!object) {
        log_(*refusal);
        return false;
    }
    open_[connection] = std::move(object);
    return true;
}

HwReply HardwareService::Call(uint64_t connection, const HwRequest& request)
{
    const auto it = open_.find(connection);
    if (it == open_.end())
        return {HwStatus::Refused, QStringLiteral("no connector")};
    const int member = Hardware::IndexOfDispatchId(request.member);
    if (member < 0) {
        log_(QStringLiteral("Hardware driver %1: unknown member 0x%2")
                 .arg(connection)
                 .arg(request.member, 8, 16, QLatin1Char('0')));
        return {HwStatus::UnknownMember, {}};
    }
    // The MCP driver tells that its unit stopped answering (unplugged); it
    // waits for it and carries on once it is back.
    if (member == Hardware::IndexOfName(QStringLiteral("MCP_STOPPED")))
        log_(QStringLiteral("Hardware driver %1: its MCP unit is gone; the driver waits for it to come back")
                 .arg(connection));
    IPanelCommands* panel = panel_ ? panel_() : nullptr;
    HwReply reply = it->second->Call(panel ? *panel : idle_, member, request.argument);
    if (reply.status == HwStatus::Refused || reply.status == HwStatus::PanelError) {
        const QString* reason = std::get_if<QString>(&reply.result);
        log_(QStringLiteral("Hardware driver %1: %2: %3")
                 .arg(connection)
                 .arg(HwStatusText(reply.status), reason ? *reason : QString()));
    }
    return reply;
}

void HardwareService::Close(uint64_t connection)
{
    if (open_.erase(connection) > 0)
        connectors_.Release();
}
