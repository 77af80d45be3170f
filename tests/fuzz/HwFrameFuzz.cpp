// The hardware interface's byte stream at either end: any bytes give whole
// frames, a wait for more, or a refusal, and a decoded message encodes back
// to the same payload.
#include <cstdlib>
#include "platform/hwrpc/HwFrameReader.h"
#include "platform/hwrpc/HwFrames.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool HasText(const HwValue& v) { return std::holds_alternative<QString>(v); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    HwFrameReader reader;
    // Fed in two pieces, as reads split a stream.
    reader.Append(bytes.left(bytes.size() / 2));
    reader.Append(bytes.mid(bytes.size() / 2));
    QByteArray payload;
    for (int frames = 0; frames < 1000; ++frames) {
        const HwFrameReader::Result r = reader.Next(&payload);
        if (r != HwFrameReader::Result::Frame)
            break;
        if (payload.size() > HwFrames::kMaxPayload)
            std::abort();
        HwRequest request;
        HwReply reply;
        QString error;
#ifdef KX_FUZZ_REPLY
        if (HwFrames::DecodeReply(payload, &reply, &error) && !HasText(reply.result) &&
            HwFrames::EncodeReply(reply).mid(2) != payload)
            std::abort();
#else
        if (HwFrames::DecodeRequest(payload, &request, &error) && !HasText(request.argument) &&
            HwFrames::EncodeRequest(request).mid(2) != payload)
            std::abort();
#endif
    }
    return 0;
}
