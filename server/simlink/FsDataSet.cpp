#include "common/simwire/SimOffsets.h"
#include "server/simlink/clsFSUIPC.h"

// The FS data set: every value the data cycle of the FS family needs, in one
// exchange: five time bytes, the general block 0x0264..0x1363, the autopilot
// heading block and the tail that the X-Plane data set shares.

void clsFSUIPC::PeekAll()
{
    int32_t result = 0;
    tables_.SimTimeBytes = {};
    for (int i = 0; i < 5; ++i)
        QueueRead(SimOffset::LocalHour + i, 1, From(tables_.SimTimeBytes, static_cast<size_t>(i) + 1).first(1), result);
    byteBuffer_.assign(4353, 0);
    QueueRead(SimOffset::Pause, 4352, std::as_writable_bytes(std::span(byteBuffer_).subspan(1)), result);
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
    for (size_t i = 0; i < std::size(FsTail::kEngineDoubles); ++i)
        read(FsTail::kEngineDoubles[i], 8, From(t.EngineFlowDoubles, i + 1));

    t.SimDoubles = {};
    for (int32_t e = 0; e < 4; ++e) {
        const int32_t base = SimOffset::TurbineN1 + SimOffset::TurbineStride * e;
        const size_t first = static_cast<size_t>(9 * e);
        for (int32_t i = 0; i < 8; ++i)
            read(base + 8 * i, 8, From(t.SimDoubles, first + static_cast<size_t>(i)));
        read(base + (SimOffset::FuelFlowPph - SimOffset::TurbineN1), 8, From(t.SimDoubles, first + 8));
    }
    size_t element = 36;
    for (uint32_t offset : FsTail::kListedDoubles)
        read(offset, 8, From(t.SimDoubles, element++));
    for (uint32_t offset = SimOffset::MainBusVolts; offset <= SimOffset::ElectricalLast; offset += 8)
        read(offset, 8, From(t.SimDoubles, element++));

    t.SimLongs = {};
    read(SimOffset::FlightDirector, 8, From(t.SimLongs, 1));
    const int32_t longs[] = {SimOffset::BatterySwitch, SimOffset::AvionicsSwitch, SimOffset::Autofeather,
                             SimOffset::PropSync, SimOffset::IndicatedAltitude};
    for (size_t i = 0; i < std::size(longs); ++i)
        read(longs[i], 4, From(t.SimLongs, i + 2));

    t.IndicatorBytes = {};
    read(SimOffset::FlapIncrement, 2, From(t.IndicatorBytes, 1));
    for (int32_t i = 0; i < 18; ++i)
        read(SimOffset::Indicators + i, 2, From(t.IndicatorBytes, static_cast<size_t>(3 + i)));
    read(SimOffset::Indicator19, 2, From(t.IndicatorBytes, 21));
    read(SimOffset::Indicator20, 2, From(t.IndicatorBytes, 22));

    t.RadioBytes = {};
    read(SimOffset::RadioBlock, SimOffset::RadioBlockSize, From(t.RadioBytes, 1));
    t.IdentBytes = {};
    read(SimOffset::Nav1Ident, 96, From(t.IdentBytes, 1));
}
