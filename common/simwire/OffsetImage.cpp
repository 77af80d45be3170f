#include "common/simwire/OffsetImage.h"
#include <cstring>
#include "common/simwire/LinkProtocol.h"

namespace {
constexpr uint32_t kVersionWords = 0x3304;
}

OffsetImage::OffsetImage() = default;

uint32_t OffsetImage::Answer(std::span<uint8_t> area)
{
    using namespace LinkArea;
    size_t at = 0;
    for (;;) {
        if (at + 4 > area.size())
            return 0;
        const uint16_t kind = static_cast<uint16_t>(Get32(area.data() + at) & 0xFFFF);
        if (kind == 0)
            return 1;
        const uint32_t header = kind == kRead ? kReadHeader : kWriteHeader;
        if ((kind != kRead && kind != kWrite) || at + header > area.size())
            return 0;
        const uint32_t offset = Get32(area.data() + at + 4);
        const uint32_t size = Get32(area.data() + at + 8);
        if (size > area.size() - at - header || offset > kImageSize || size > kImageSize - offset)
            return 0;
        uint8_t* data = area.data() + at + header;
        if (kind == kRead) {
            std::memcpy(data, bytes_.data() + offset, size);
        } else {
            // The interface's version words answer every reader the same; the
            // library version that clients write at 0x330A is only noted.
            for (uint32_t i = 0; i < size; ++i) {
                if (offset + i < kVersionWords || offset + i >= kVersionWords + 8)
                    bytes_[offset + i] = data[i];
            }
            if (onWrite)
                onWrite(Write{offset, std::vector<uint8_t>(data, data + size)});
        }
        at += header + size;
    }
}

uint8_t OffsetImage::U8(uint32_t offset) const { return bytes_.at(offset); }

uint16_t OffsetImage::U16(uint32_t offset) const { return uint16_t(U8(offset) | U8(offset + 1) << 8); }

uint32_t OffsetImage::U32(uint32_t offset) const { return uint32_t(U16(offset)) | uint32_t(U16(offset + 2)) << 16; }

double OffsetImage::F64(uint32_t offset) const
{
    uint8_t raw[8];
    for (uint32_t i = 0; i < 8; ++i)
        raw[i] = U8(offset + i);
    double v;
    std::memcpy(&v, raw, 8);
    return v;
}

void OffsetImage::SetU8(uint32_t offset, uint8_t v) { bytes_.at(offset) = v; }

void OffsetImage::SetU16(uint32_t offset, uint16_t v)
{
    SetU8(offset, uint8_t(v));
    SetU8(offset + 1, uint8_t(v >> 8));
}

void OffsetImage::SetU32(uint32_t offset, uint32_t v)
{
    SetU16(offset, uint16_t(v));
    SetU16(offset + 2, uint16_t(v >> 16));
}

void OffsetImage::SetF64(uint32_t offset, double v)
{
    uint8_t raw[8];
    std::memcpy(raw, &v, 8);
    SetBytes(offset, raw);
}

void OffsetImage::SetBytes(uint32_t offset, std::span<const uint8_t> bytes)
{
    for (size_t i = 0; i < bytes.size() && offset + i < bytes_.size(); ++i)
        bytes_[offset + i] = bytes[i];
}

QString OffsetImage::LogLine(const Write& write)
{
    QString line = QStringLiteral("WRITE ") + QStringLiteral("%1").arg(write.offset, 4, 16, QLatin1Char('0'));
    for (uint8_t b : write.bytes)
        line += QStringLiteral(" %1").arg(b, 2, 16, QLatin1Char('0'));
    return line.toUpper();
}

QString OffsetImage::KeyLogLine(int32_t keyCode) { return QStringLiteral("KEY %1").arg(keyCode); }
