#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "common/simwire/SimOffsets.h"
#include "server/cycle/DataCycle.h"

// The map of the simulator's memory held against what the server really
// does: the requests of one data cycle of each simulator family, recorded by
// the in-process fake simulator.

namespace {

using SimMemory::Value;

struct Cycle {
    std::vector<AreaRequest> reads;
    int exchanges = 0;
};

class SimMemoryMap : public ServerTest {
protected:
    // One data cycle over an empty image; its read requests.
    Cycle RunCycle(uint16_t simulatorNumber, bool xPlane)
    {
        sim->Identify(0x40000001, simulatorNumber, xPlane);
        OpenLink();
        Connection().SimNumber = static_cast<int16_t>(simulatorNumber);
        FSUIPC().Offset_APHeading(SimOffset::ApHeading);
        const int before = sim->exchanges;
        modMain::RunDataCycle(RunObjects());
        Cycle c;
        c.exchanges = sim->exchanges - before;
        for (const AreaRequest& r : Requests(sim->lastArea))
            if (r.kind == LinkArea::kRead)
                c.reads.push_back(r);
        return c;
    }

    // Each read starts at a value of the map that `use` names, and every
    // such value lies wholly within the reads.
    static void ExpectTheMapNamesTheReads(const Cycle& c, uint8_t use)
    {
        const std::vector<Value> values = SimMemory::Values(use);
        std::set<uint32_t> starts;
        for (const Value& v : values)
            starts.insert(v.offset);
        std::vector<bool> covered(LinkArea::kImageSize);
        for (const AreaRequest& r : c.reads) {
            EXPECT_TRUE(starts.count(r.offset))
                << "read of " << r.size << " bytes at " << std::hex << r.offset << " that the map does not name";
            for (uint32_t i = 0; i < r.size && r.offset + i < covered.size(); ++i)
                covered[r.offset + i] = true;
        }
        for (const Value& v : values)
            for (uint32_t i = 0; i < v.size; ++i)
                EXPECT_TRUE(covered[v.offset + i]) << v.name << " (" << std::hex << v.offset << ") is not read";
    }
};

// The oldest simulators, FS2004 and FSX: the same reads for each.
class SimMemoryFsMap : public SimMemoryMap, public ::testing::WithParamInterface<uint16_t> {};

TEST_P(SimMemoryFsMap, HoldsWhatTheFsDataCycleReads)
{
    const Cycle c = RunCycle(GetParam(), false);
    EXPECT_EQ(c.exchanges, 1);
    ASSERT_FALSE(c.reads.empty());
    ExpectTheMapNamesTheReads(c, SimMemory::FsRead);
}

INSTANTIATE_TEST_SUITE_P(SimulatorNumbers, SimMemoryFsMap, ::testing::Values(uint16_t{1}, uint16_t{7}, uint16_t{8}));

TEST_F(SimMemoryMap, HoldsWhatTheXPlaneDataCycleReads)
{
    const Cycle c = RunCycle(8, true);
    EXPECT_EQ(c.exchanges, 1);
    ASSERT_FALSE(c.reads.empty());
    ExpectTheMapNamesTheReads(c, SimMemory::XPlaneRead);
    // The general block is the FS family's alone: the X-Plane set reads value by value.
    EXPECT_TRUE(std::none_of(c.reads.begin(), c.reads.end(),
                             [](const AreaRequest& r) { return r.offset == SimOffset::GeneralBlock && r.size > 2; }));
    // Each row of the X-Plane set is no wider than the value the map gives it.
    for (const AreaRequest& r : c.reads) {
        const SimMemory::Field* f = SimMemory::Find(r.offset);
        if (f != nullptr && f->type != SimMemory::Type::Bytes && (f->use & SimMemory::FsRead) == 0) {
            EXPECT_LE(r.size, f->size) << f->name;
        }
    }
}

// Two values of the map share bytes only where one is a block read whole or
// where the simulator itself lays them over each other; names are unique,
// so a list by name (the FlightGear adapter's) says which value it means.
TEST(SimMemoryFields, AreApartAndNamedOnce)
{
    const std::vector<Value> values = SimMemory::Values(0xFF);
    std::set<std::string> names;
    for (const Value& v : values) {
        EXPECT_TRUE(names.insert(v.name).second) << v.name;
        EXPECT_LE(v.offset + v.size, LinkArea::kImageSize) << v.name;
        EXPECT_GT(v.size, 0) << v.name;
        EXPECT_NE(v.use, 0) << v.name;
    }
    const std::set<std::pair<uint32_t, uint32_t>> laidOver = {
        {SimOffset::SimulatorVersion, SimOffset::LibraryVersion},  // the client's word over the 0xFADE half
        {SimOffset::FlapIncrement, SimOffset::Autobrake},          // the increment's high byte
        {SimOffset::ApRpmSet, SimOffset::ApRpm},                   // written as 4 bytes, read as the upper 2
    };
    for (const Value& a : values)
        for (const Value& b : values) {
            if (&a == &b || a.type == SimMemory::Type::Bytes || b.type == SimMemory::Type::Bytes)
                continue;
            if (a.offset <= b.offset && b.offset < a.offset + a.size) {
                EXPECT_TRUE(laidOver.count({a.offset, b.offset})) << a.name << " overlaps " << b.name;
            }
        }
    // Engine fields: engine 2's throttle one engine block on.
    const auto throttle2 =
        std::find_if(values.begin(), values.end(), [](const Value& v) { return v.name == "engine 2 throttle"; });
    ASSERT_NE(throttle2, values.end());
    EXPECT_EQ(throttle2->offset, 0x0924u);
    EXPECT_EQ(SimOffset::EngineOffset(SimOffset::EgtDouble, 4, SimOffset::EgtDoubleStride), 0x3930u);
}

}  // namespace
