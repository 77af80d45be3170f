#include "mcpdriver/McpCalls.h"
#include "common/hardware/HardwareMembers.h"
#include "platform/hwrpc/IHwLink.h"

HwValue McpCalls::Call(const char* member, const HwValue& argument)
{
    const QString name = QString::fromLatin1(member);
    HwRequest request{Hardware::DispatchIdOfName(name), argument};
    HwReply reply;
    QString error;
    if (!link_.Call(request, &reply, &error))
        throw McpCallError(name + QStringLiteral(": ") + error);
    if (reply.status != HwStatus::Ok)
        throw McpCallError(name + QStringLiteral(": ") + HwStatusText(reply.status));
    return reply.result;
}

template <typename T>
T McpCalls::Read(const char* member)
{
    const HwValue value = Call(member, {});
    if (const T* v = std::get_if<T>(&value))
        return *v;
    throw McpCallError(QString::fromLatin1(member) + QStringLiteral(": answer of another type"));
}

void McpCalls::Command(const char* member) { Call(member, {}); }
void McpCalls::Command(const char* member, int16_t value) { Call(member, value); }
void McpCalls::Command(const char* member, float value) { Call(member, value); }
int16_t McpCalls::ReadInt16(const char* member) { return Read<int16_t>(member); }
int32_t McpCalls::ReadInt32(const char* member) { return Read<int32_t>(member); }
float McpCalls::ReadSingle(const char* member) { return Read<float>(member); }
QString McpCalls::ReadText(const char* member) { return Read<QString>(member); }
