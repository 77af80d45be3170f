#include "common/simwire/LinkProtocol.h"

namespace LinkFrame {

std::vector<uint8_t> Encode(Type type, uint32_t sequence, std::span<const uint8_t> payload)
{
    std::vector<uint8_t> out(kHeaderSize + payload.size());
    LinkArea::Put32(out.data(), kMagic);
    LinkArea::Put32(out.data() + 4, static_cast<uint32_t>(type));
    LinkArea::Put32(out.data() + 8, sequence);
    LinkArea::Put32(out.data() + 12, static_cast<uint32_t>(payload.size()));
    std::copy(payload.begin(), payload.end(), out.begin() + kHeaderSize);
    return out;
}

void Reader::Append(std::span<const uint8_t> bytes)
{
    if (!broken_)
        buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<Reader::Frame> Reader::Next()
{
    if (broken_ || buffer_.size() < kHeaderSize)
        return std::nullopt;
    const uint8_t* p = buffer_.data();
    const uint32_t type = LinkArea::Get32(p + 4);
    const uint32_t length = LinkArea::Get32(p + 12);
    if (LinkArea::Get32(p) != kMagic || type < 1 || type > 3 || length > kMaxPayload) {
        broken_ = true;
        buffer_.clear();
        return std::nullopt;
    }
    if (buffer_.size() < kHeaderSize + length)
        return std::nullopt;
    Frame f;
    f.header = {static_cast<Type>(type), LinkArea::Get32(p + 8), length};
    f.payload.assign(buffer_.begin() + kHeaderSize, buffer_.begin() + kHeaderSize + length);
    buffer_.erase(buffer_.begin(), buffer_.begin() + kHeaderSize + length);
    return f;
}

}  // namespace LinkFrame
