// The simulator link's frame reader on a byte stream cut into pieces: frames
// come out whole and within the limit, and nothing is read once the stream
// is broken.
#include <cstdlib>
#include "common/simwire/LinkProtocol.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first byte sets the piece size, so frames also arrive split.
    const size_t piece = static_cast<size_t>(data[0]) + 1;
    LinkFrame::Reader reader;
    for (size_t at = 1; at < size; at += piece) {
        const size_t n = std::min(piece, size - at);
        reader.Append(std::span<const uint8_t>(data + at, n));
        while (auto frame = reader.Next()) {
            if (reader.Broken() || frame->payload.size() != frame->header.length ||
                frame->header.length > LinkFrame::kMaxPayload)
                std::abort();
        }
    }
    return 0;
}
