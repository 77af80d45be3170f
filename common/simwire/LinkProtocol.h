#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The request area that the server hands to the simulator in one exchange,
// and the frames that carry it over the local socket.
//
// Request area (little-endian, requests back to back from the start, a
// 32-bit zero after the last one):
//   read:  kind 1, offset, size, destination slot (16-byte header), then
//          `size` bytes that the simulator fills;
//   write: kind 2, offset, size (12-byte header), then the `size` data bytes.
// The fourth field of a read names a slot in the sender's own table of
// destinations (1 and up, 0 for none). It never carries a memory address, so
// the layout and its sizes are the same for 32-bit and 64-bit programs and
// nothing from the far side can make the server write where it chose.
namespace LinkArea {

inline constexpr uint32_t kSize = 0x8000;   // the whole area
inline constexpr uint32_t kLimit = 0x7F00;  // queued bytes incl. the end mark
inline constexpr uint32_t kReadHeader = 16;
inline constexpr uint32_t kWriteHeader = 12;
inline constexpr uint32_t kEndMark = 4;
inline constexpr uint16_t kRead = 1;
inline constexpr uint16_t kWrite = 2;
inline constexpr uint32_t kImageSize = 0x10000;  // the simulator's offsets 0x0000..0xFFFF

inline uint32_t Get32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void Put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

}  // namespace LinkArea

// Frames on the local socket: a 16-byte header (magic "KXSL", type, sequence
// number, payload length) and the payload. The server sends a request frame;
// the simulator answers with a frame of the same type and sequence number.
//   Hello:   request empty; answer = the answering window's class in ASCII
//            ("UIPCMAIN" for the interface module, "FS98MAIN" for the
//            simulator's own window).
//   Process: request = the request area up to and including its end mark;
//            answer = 32-bit answer word (1 = done) + the area as answered.
//   Key:     request = 32-bit key code (the cockpit's key code form);
//            answer = 32-bit answer word.
namespace LinkFrame {

inline constexpr uint32_t kMagic = 0x4C53584B;  // "KXSL"
inline constexpr uint32_t kHeaderSize = 16;
inline constexpr uint32_t kMaxPayload = LinkArea::kSize + 4;

enum class Type : uint32_t { Hello = 1, Process = 2, Key = 3 };

struct Header {
    Type type = Type::Hello;
    uint32_t sequence = 0;
    uint32_t length = 0;
};

std::vector<uint8_t> Encode(Type type, uint32_t sequence, std::span<const uint8_t> payload);

// Collects bytes as they arrive and hands out whole frames. A header with a
// wrong magic, an unknown type or a payload above the limit marks the stream
// broken; nothing after it is trusted.
class Reader {
public:
    struct Frame {
        Header header;
        std::vector<uint8_t> payload;
    };
    void Append(std::span<const uint8_t> bytes);
    std::optional<Frame> Next();
    bool Broken() const { return broken_; }

private:
    std::vector<uint8_t> buffer_;
    bool broken_ = false;
};

}  // namespace LinkFrame
