#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "common/simwire/SimOffsets.h"
#include "server/cycle/DataCycle.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsRadio.h"
#include "server/simlink/clsSrv.h"
#include "server/state/KeptTables.h"

// The map of the simulator's memory held against what the server really
// does: the requests of one data cycle of each simulator family, recorded by
// the in-process fake simulator.

namespace {

using SimMemory::Value;

struct CycleReads {
    std::vector<AreaRequest> reads;
    int exchanges = 0;
};

class SimMemoryMap : public ServerTest {
protected:
    // One data cycle over an empty image; its read requests.
    CycleReads RunCycle(uint16_t simulatorNumber, bool xPlane)
    {
        sim->Identify(0x40000001, simulatorNumber, xPlane);
        OpenLink();
        Connection().SimNumber = static_cast<int16_t>(simulatorNumber);
        FSUIPC().Offset_APHeading(SimOffset::ApHeading);
        const int before = sim->exchanges;
        modMain::RunDataCycle(RunObjects());
        CycleReads c;
        c.exchanges = sim->exchanges - before;
        for (const AreaRequest& r : Requests(sim->lastArea))
            if (r.kind == LinkArea::kRead)
                c.reads.push_back(r);
        return c;
    }

    // Each read starts at a value of the map that `use` names, and every
    // such value lies wholly within the reads.
    static void ExpectTheMapNamesTheReads(const CycleReads& c, uint8_t use)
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
    const CycleReads c = RunCycle(GetParam(), false);
    EXPECT_EQ(c.exchanges, 1);
    ASSERT_FALSE(c.reads.empty());
    ExpectTheMapNamesTheReads(c, SimMemory::FsRead);
}

// The FS data set reads the general block whole; what the data cycle takes
// from it is what the map names. Bytes of the block the map names for no
// value are set to a pattern: the record the clients get stays the record of
// the empty block, while one named value set shows.
TEST_P(SimMemoryFsMap, TheFsDataCycleTakesFromTheGeneralBlockOnlyWhatTheMapNames)
{
    sim->image.SetU16(SimOffset::EngineCount, 4);
    RunCycle(GetParam(), false);
    modMain::RunDataCycle(RunObjects());
    const QByteArray empty = Cycle().SimDataRecord;
    ASSERT_FALSE(empty.isEmpty());

    std::vector<bool> named(LinkArea::kImageSize);
    for (const Value& v : SimMemory::Values(SimMemory::FsRead))
        if (v.type != SimMemory::Type::Bytes)
            std::fill(named.begin() + v.offset, named.begin() + v.offset + v.size, true);
    for (const uint8_t pattern : {uint8_t{0xFF}, uint8_t{0x5A}, uint8_t{0x01}}) {
        for (uint32_t at = SimOffset::GeneralBlock; at < SimOffset::GeneralBlock + SimOffset::GeneralBlockSize; ++at)
            if (!named[at])
                sim->image.SetU8(at, pattern);
        modMain::RunDataCycle(RunObjects());
        EXPECT_EQ(Cycle().SimDataRecord.toStdString(), empty.toStdString()) << "pattern " << int{pattern};
    }
    sim->image.SetU16(SimOffset::EngineOffset(SimOffset::Rotor, 2), 8192);
    modMain::RunDataCycle(RunObjects());
    EXPECT_NE(Cycle().SimDataRecord.toStdString(), empty.toStdString());
}

INSTANTIATE_TEST_SUITE_P(SimulatorNumbers, SimMemoryFsMap, ::testing::Values(uint16_t{1}, uint16_t{7}, uint16_t{8}));

TEST_F(SimMemoryMap, HoldsWhatTheXPlaneDataCycleReads)
{
    const CycleReads c = RunCycle(8, true);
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

// Every writer of the server writes where the map says the server writes,
// no wider than the value there (engine fields for each engine).
TEST_F(SimMemoryMap, HoldsWhereTheWritersWrite)
{
    OpenLink();
    const std::function<void()> writes[] = {
        [] { AutoP().apMaster(1); },        [] { AutoP().apWingLeveller(1); },   [] { AutoP().apNav1Hold(1); },
        [] { AutoP().apHeadingHold(1); },   [] { AutoP().apHeading(90); },       [] { AutoP().apAltitudeHold(1); },
        [] { AutoP().apAltitude(10000); },  [] { AutoP().apAttitudeHold(1); },   [] { AutoP().apAirspeedHold(1); },
        [] { AutoP().apAirSpeed(250); },    [] { AutoP().apMachNumberHold(1); }, [] { AutoP().ApMachNumber(0.78f); },
        [] { AutoP().apVSpeedHold(1); },    [] { AutoP().apVertSpeed(-1000); },  [] { AutoP().apGlideslopeHold(1); },
        [] { AutoP().apLocalizerHold(1); }, [] { AutoP().apBackCourseHold(1); }, [] { AutoP().apYawDamper(1); },
        [] { AutoP().apToGa(1); },          [] { AutoP().apAutoThrottle(1); },   [] { AutoP().apRpm(2400); },
        [] { Eng().Throttle(4, 50); },      [] { Eng().PropAdvance(4, 50); },    [] { Eng().Mixture(4, 50); },
        [] { Eng().Magneto(4, 3); },        [] { FsOpt().FSPaused(1); },         [] { FsOpt().NavLights(1); },
        [] { FsOpt().FSStrobeLights(1); },  [] { FsOpt().FSLandingLights(1); },  [] { FsOpt().FSPitotHeat(1); },
        [] { FsOpt().FSGpsSwitch(1); },     [] { FsOpt().AltSet(1013); },        [] { FsOpt().FSSlew(1); },
        [] { FsOpt().EfisActive(1); },      [] { FsOpt().EfisVorElev(1); },      [] { FsOpt().EfisDensity(1); },
        [] { FsOpt().EfisRange(1); },       [] { FsOpt().EfisMode(1); },         [] { FsOpt().EfisVorOrIls(1); },
        [] { FsOpt().EfisNav1Or2(1); },     [] { FsOpt().EfisDisplay(1); },      [] { FsOpt().FDirActive(1); },
        [] { FsOpt().Battery(1); },         [] { FsOpt().Avionics(1); },         [] { FsOpt().Autofeather(1); },
        [] { Radio().AdfFreq(350.5f); },    [] { Radio().Adf2Freq(1250); },      [] { Radio().Comm1Freq(118.3f); },
        [] { Radio().Comm1Frac(0.3f); },    [] { Radio().Comm1SBFreq(119); },    [] { Radio().Comm2Freq(120); },
        [] { Radio().Comm2SBFreq(121); },   [] { Radio().Nav1Freq(110.3f); },    [] { Radio().Nav1SBFreq(111); },
        [] { Radio().Nav2Freq(112); },      [] { Radio().Nav2SBFreq(113); },     [] { Radio().SwapFSRadio(2); },
        [] { Radio().XpndrCode(7000); },    [] { Radio().Vor_Dme(1); },          [] { Radio().Vor_1_obs(90); },
        [] { Radio().Vor_2_obs(270); },     [] { Srv().CentPct(50); },           [] { Srv().LeftMainPct(50); },
        [] { Srv().LeftAuxPct(50); },       [] { Srv().LeftTipPct(50); },        [] { Srv().RightMainPct(50); },
        [] { Srv().RightAuxPct(50); },      [] { Srv().RightTipPct(50); },       [] { Srv().ElevatorPosition(100); },
        [] { Srv().AileronPosition(100); }, [] { Srv().RudderPosition(100); },   [] { Srv().TrimPosition(100); },
        [] { Srv().AileronTrim(0.1f); },    [] { Srv().RudderTrim(0.1f); },      [] { Srv().AutoRudder(1); },
        [] { Srv().ApplyLeftBrake(100); },  [] { Srv().ApplyRightBrake(100); },  [] { Srv().ApplyBrakes(100); },
        [] { Srv().ApplyParkingBrake(1); }, [] { Srv().ArmSpoiler(1); },         [] { Srv().SpoilerPosition(100); },
        [] { Srv().FlapPosition(100); },    [] { Srv().GearPosition(16383); },   [] { Srv().TankSelector(2); },
        [] { Srv().Crossfeed(3); },         [] { Srv().PropSync(1); },           [] { Srv().pitch(100); },
    };
    std::vector<Value> written = SimMemory::Values(SimMemory::Written);
    size_t seen = 0;
    for (const auto& write : writes) {
        write();
        for (const OffsetImage::Write& w : sim->TakeWrites()) {
            ++seen;
            const auto at = std::find_if(written.begin(), written.end(), [&](const Value& v) {
                return v.offset == w.offset && w.bytes.size() <= v.size;
            });
            EXPECT_NE(at, written.end()) << w.bytes.size() << " bytes written at " << std::hex << w.offset
                                         << " where the map names no written value";
        }
    }
    EXPECT_GE(seen, std::size(writes) - 2);  // the trims wait for the own autopilot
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
