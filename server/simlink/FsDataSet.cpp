#include "server/simlink/clsFSUIPC.h"

// The FS data set: every value the data cycle of the FS family needs, in one
// exchange: five time bytes, the general block 0x0264..0x1363, the autopilot
// heading block and the tail that the X-Plane data set shares.

void clsFSUIPC::PeekAll()
{
    int32_t result = 0;
    tables_.SimTimeBytes = {};
    for (int i = 0; i < 5; ++i)
        QueueRead(0x0238 + i, 1, From(tables_.SimTimeBytes, static_cast<size_t>(i) + 1).first(1), result);
    byteBuffer_.assign(4353, 0);
    QueueRead(0x0264, 4352, std::as_writable_bytes(std::span(byteBuffer_).subspan(1)), result);
    tables_.ApHeadingBlock = {};
    QueueRead(Offset_APHeading(), 16, From(tables_.ApHeadingBlock, 1), result);
    QueueTail();
    if (!Process(result))
        LinkLost(QStringLiteral("FSUIPC Process error") + LinkErrorText(result));
}

void clsFSUIPC::QueueTail()
{
    int32_t result = 0;
    FsDataSetTables& t = tables_;
    const auto read = [&](int32_t offset, int32_t size, std::span<std::byte> into) {
        QueueRead(offset, size, into, result);
    };

    t.EngineFlowDoubles = {};
    const int32_t engineFlow[] = {0x08E8, 0x0918, 0x0980, 0x09B0, 0x0A18, 0x0A48, 0x0AB0, 0x0AE0};
    for (size_t i = 0; i < std::size(engineFlow); ++i)
        read(engineFlow[i], 8, From(t.EngineFlowDoubles, i + 1));

    t.SimDoubles = {};
    for (int32_t e = 0; e < 4; ++e) {
        const int32_t base = 0x2000 + 0x100 * e;
        const size_t first = static_cast<size_t>(9 * e);
        for (int32_t i = 0; i < 8; ++i)
            read(base + 8 * i, 8, From(t.SimDoubles, first + static_cast<size_t>(i)));
        read(base + 0x60, 8, From(t.SimDoubles, first + 8));
    }
    const int32_t doubles[] = {0x2408, 0x2508, 0x2608, 0x2708,  // propeller RPM
                               0x3B70, 0x3AB0, 0x39F0, 0x3930,  // exhaust gas temperatures
                               0x2EE8, 0x2EF0, 0x30C0, 0x2EB0, 0x2EC0, 0x0B18, 0x2824, 0x282C, 0x2834};
    size_t element = 36;
    for (int32_t offset : doubles)
        read(offset, 8, From(t.SimDoubles, element++));
    for (int32_t offset = 0x2840; offset <= 0x28B8; offset += 8)
        read(offset, 8, From(t.SimDoubles, element++));

    t.SimLongs = {};
    read(0x2EE0, 8, From(t.SimLongs, 1));
    const int32_t longs[] = {0x281C, 0x2E80, 0x2E88, 0x2EC8};
    for (size_t i = 0; i < std::size(longs); ++i)
        read(longs[i], 4, From(t.SimLongs, i + 2));

    t.IndicatorBytes = {};
    read(0x3BFA, 2, From(t.IndicatorBytes, 1));
    for (int32_t i = 0; i < 18; ++i)
        read(0x3BD6 + i, 2, From(t.IndicatorBytes, static_cast<size_t>(3 + i)));
    read(0x0B71, 2, From(t.IndicatorBytes, 21));
    read(0x32F8, 2, From(t.IndicatorBytes, 22));

    t.RadioBytes = {};
    read(0x3100, 37, From(t.RadioBytes, 1));
    t.IdentBytes = {};
    read(0x3000, 96, From(t.IdentBytes, 1));
}
