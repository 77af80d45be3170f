#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// The simulator's side of the link: the 64 KiB of offsets and the answer to a
// request area. The stand-in simulator and the in-process fake of the tests
// both answer through this one class, so they agree on every byte.
class OffsetImage {
public:
    struct Write {
        uint32_t offset = 0;
        std::vector<uint8_t> bytes;
    };

    OffsetImage();

    // Answers one request area in place: reads are filled from the image,
    // writes are applied to it and reported to the write observer in request
    // order. Returns the answer word: 1 when the whole area was valid; 0 when
    // a request has an unknown kind, runs past the area or past the image (the
    // requests before it have taken effect).
    uint32_t Answer(std::span<uint8_t> area);

    // Called for every write the area applies (the stand-in's write log).
    std::function<void(const Write&)> onWrite;

    uint8_t U8(uint32_t offset) const;
    uint16_t U16(uint32_t offset) const;
    uint32_t U32(uint32_t offset) const;
    double F64(uint32_t offset) const;
    void SetU8(uint32_t offset, uint8_t v);
    void SetU16(uint32_t offset, uint16_t v);
    void SetU32(uint32_t offset, uint32_t v);
    void SetF64(uint32_t offset, double v);
    // Bytes as given, cut at the end of the image.
    void SetBytes(uint32_t offset, std::span<const uint8_t> bytes);
    std::span<const uint8_t> Bytes() const { return bytes_; }

    // "WRITE 0330 54 3F": offset as four hex digits, then each byte in hex.
    static QString LogLine(const Write& write);
    // "KEY 2065".
    static QString KeyLogLine(int32_t keyCode);

private:
    std::array<uint8_t, 0x10000> bytes_{};
};
