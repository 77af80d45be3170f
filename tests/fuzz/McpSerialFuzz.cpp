// The MCP unit's serial line: any bytes are split into messages and handled;
// nothing crashes, every call the handler makes names a member of the
// interface with the argument type that member takes.
#include <cstdlib>
#include "common/hardware/HardwareMembers.h"
#include "mcpdriver/McpCalls.h"
#include "mcpdriver/McpFramer.h"
#include "mcpdriver/McpMessageHandler.h"
#include "platform/hwrpc/IHwLink.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Answers every read-back with a value of its type taken from the input.
class TypedLink : public IHwLink {
public:
    bool Call(const HwRequest& request, HwReply* reply, QString*) override
    {
        const int i = Hardware::IndexOfDispatchId(request.member);
        if (i < 0)
            std::abort();
        const Hardware::Member& m = Hardware::Members()[static_cast<size_t>(i)];
        const bool typeOk = (m.argument == Hardware::ValueType::None && request.argument.index() == 0) ||
                            (m.argument == Hardware::ValueType::Int16 && request.argument.index() == 1) ||
                            (m.argument == Hardware::ValueType::Single && request.argument.index() == 3);
        if (!typeOk)
            std::abort();
        reply->status = HwStatus::Ok;
        switch (m.result) {
            case Hardware::ValueType::Int16:
                reply->result = static_cast<int16_t>(seed * 37 - 3);
                break;
            case Hardware::ValueType::Int32:
                reply->result = static_cast<int32_t>(seed * 1000);
                break;
            case Hardware::ValueType::Single:
                reply->result = static_cast<float>(seed) / 7.0f;
                break;
            case Hardware::ValueType::Text:
                reply->result = QString::number(seed);
                break;
            case Hardware::ValueType::None:
                reply->result = std::monostate{};
                break;
        }
        return true;
    }
    int seed = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    TypedLink link;
    link.seed = size > 0 ? data[0] : 0;
    McpCalls calls(link);
    McpMessageHandler handler(calls);
    handler.SetApMasterState(static_cast<int16_t>(link.seed & 1));
    McpFramer framer;
    const qsizetype step = 1 + (link.seed % 7);
    for (qsizetype at = 0; at < bytes.size(); at += step)
        for (const QByteArray& message : framer.Push(bytes.mid(at, step)))
            handler.Handle(message);
    if (framer.Pending() > McpFramer::kMaxMessage)
        std::abort();
    return 0;
}
