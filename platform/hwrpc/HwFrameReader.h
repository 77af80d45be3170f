#pragma once
#include <QByteArray>

// Collects the bytes of a stream and hands out whole frame payloads; bytes
// of a frame that has not fully arrived wait for the next read.
class HwFrameReader {
public:
    enum class Result { NeedMore, Frame, Oversized };

    void Append(const QByteArray& bytes) { buffer_.append(bytes); }
    // Frame: *payload holds the next payload. Oversized: the announced length
    // is above the limit; the stream cannot be trusted any further.
    Result Next(QByteArray* payload);
    // Bytes of a frame begun but not complete.
    qsizetype Pending() const { return buffer_.size(); }
    int AnnouncedLength() const;

private:
    QByteArray buffer_;
};
