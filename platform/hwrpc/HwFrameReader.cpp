#include "platform/hwrpc/HwFrameReader.h"
#include <QtEndian>
#include "platform/hwrpc/HwFrames.h"

int HwFrameReader::AnnouncedLength() const
{
    if (buffer_.size() < 2)
        return -1;
    return qFromLittleEndian<uint16_t>(buffer_.constData());
}

HwFrameReader::Result HwFrameReader::Next(QByteArray* payload)
{
    const int length = AnnouncedLength();
    if (length < 0)
        return Result::NeedMore;
    if (length > HwFrames::kMaxPayload)
        return Result::Oversized;
    if (buffer_.size() < 2 + length)
        return Result::NeedMore;
    *payload = buffer_.mid(2, length);
    buffer_.remove(0, 2 + length);
    return Result::Frame;
}
