#include <QFile>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "common/classic/RuntimeError.h"
#include "server/cycle/CycleSounds.h"
#include "server/cycle/DataCycle.h"
#include "server/state/KeptTables.h"
#include "server/state/Guidance.h"
#include "server/state/DispatchKept.h"
#include "tools/standin/StandinFiles.h"

namespace {

// The words of a record ("Data ... end "), empty words kept.
std::vector<std::string> Words(const QByteArray& record)
{
    std::vector<std::string> words;
    std::string word;
    for (char c : record) {
        if (c == ' ') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    EXPECT_TRUE(word.empty()) << "the record ends with a blank";
    return words;
}

// Word `position` in the one-engine numbering of a record with `blocks`
// engine blocks.
std::string At(const std::vector<std::string>& words, int position, int blocks)
{
    const int p = position >= 79 ? position + 34 * (blocks - 1) : position;
    return p >= 1 && p <= static_cast<int>(words.size()) ? words[static_cast<size_t>(p - 1)] : "<none>";
}

// Word k (1..34) of engine e's block.
std::string EngineWord(const std::vector<std::string>& words, int engine, int k)
{
    return words.at(static_cast<size_t>(44 + 34 * (engine - 1) + k - 1));
}

struct Expected {
    int position;
    const char* text;
};

// Records the sound step's calls.
struct SoundLog : ICycleSounds {
    bool enabled = true;
    bool startSound = true;
    bool throwOnUpdate = false;
    std::vector<std::string>* calls = nullptr;
    bool AircraftSoundsEnabled() const override { return enabled; }
    bool EngineStartSoundOn() const override { return startSound; }
    void PlayEngineSounds(int engine) override { calls->push_back("engine " + std::to_string(engine)); }
    void UpdateAircraftSounds() override
    {
        calls->push_back("aircraft");
        if (throwOnUpdate) throw RuntimeError(ErrOverflow);
    }
};

class CycleTest : public ServerTest {
protected:
    void TearDown() override
    {
        SetCycleSounds(nullptr);
        modMain::SetCycleClock(nullptr);
        DispatchKept() = DispatchKeptValues{};
        ServerTest::TearDown();
    }

    void LoadImage(const QString& name)
    {
        QFile file(FixturePath("cycle/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList errors;
        for (const ImageValue& v : ParseImage(QString::fromLatin1(file.readAll()), name, &errors))
            ApplyValue(sim->image, v.offset, v.type, v.text);
        ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }

    // The link open to the simulator of that number, with the start values
    // the connection step gives the kept state.
    void Start(const QString& image, uint16_t simulatorNumber, bool xPlane = false)
    {
        LoadImage(image);
        sim->Identify(0x40000001, simulatorNumber, xPlane);
        OpenLink();
        Connection().SimNumber = static_cast<int16_t>(simulatorNumber);
        Connection().FuelSelectorPositions = {0, 3, 4};
        FSUIPC().Offset_APHeading(0x07CC);
        FSUIPC().Factor_APHeading(182.0444f);
        Cycle().StandbyValues = {0, 118, 119, 108, 109, 200, 0, 0, 0};
    }

    std::vector<std::string> Cycle1()
    {
        modMain::RunDataCycle();
        return Words(Cycle().SimDataRecord);
    }

    RegionalGuard point{'.', ','};
};

// ---- FS family ----------------------------------------------------------------

using FsRecord = CycleTest;

TEST_F(FsRecord, EveryFieldOfAFourEngineRecordAtItsPosition)
{
    Start("fs_quad.txt", 8);
    Cycle().SwitchState[3] = 7;
    const auto w = Cycle1();
    ASSERT_EQ(w.size(), 347u);
    const Expected fields[] = {
        {1, "Data"},
        {2, "4"},
        {3, "1"},
        {4, "52.30925"},
        {5, "-22.5"},
        {6, "35004.948775"},
        {7, "34677"},
        {8, "-11.25"},
        {9, "0"},
        {10, "-5"},
        {11, "350"},
        {12, "101.25"},
        {13, "-1"},
        {14, "250"},
        {15, "280"},
        {16, "250.5"},
        {17, "340"},
        {18, "196.8504"},
        {19, "-1"},
        {20, "1"},
        {21, "1"},
        {22, "-128"},
        {23, "180"},
        {24, "127"},
        {25, "191.2527"},
        {26, "2"},
        {27, "2"},
        {28, "-1"},
        {29, "360"},
        {30, "1"},
        {31, "0"},
        {32, "0"},
        {33, "12.3"},
        {34, "0"},
        {35, "0"},
        {36, "250"},
        {37, "45"},
        {38, "0"},
        {39, "0"},
        {40, "100"},
        {41, "50"},
        {42, "25"},
        {43, "12300"},
        {44, "6"},
        {79, "123.45"},
        {80, "110.9"},
        {81, "113"},
        {82, "1234.5"},
        {83, "1200"},
        {84, "270"},
        {85, "45"},
        {86, "121.5"},
        {87, "1"},
        {88, "0"},
        {91, "118"},
        {92, "135.25"},
        {93, "108.5"},
        {94, "117.3"},
        {95, "200"},
        {96, "ILA"},
        {97, ""},
        {98, "CL"},
        {99, "-1"},
        {100, "-49152"},
        {101, "5.7295777918682"},
        {102, "100"},
        {103, "0"},
        {104, "4096"},
        {105, "4800"},
        {106, "2"},
        {107, "3"},
        {108, "1"},
        {109, "0"},
        {110, "16383"},
        {111, "1"},
        {112, "1"},
        {113, "1"},
        {114, "0"},
        {115, "20"},
        {116, "-16383"},
        {117, "1013"},
        {118, "1013"},
        {119, "0"},
        {120, "1"},
        {121, "-0.9960938"},
        {122, "0.0004"},
        {123, "3"},
        {124, "4"},
        {125, "270"},
        {126, "25"},
        {127, "3281"},
        {128, "0"},
        {129, "0"},
        {130, "4"},
        {132, "90.00002"},
        {138, "0.7799805"},
        {139, "4096"},
        {140, "0"},
        {141, "16383"},
        {142, "15000"},
        {143, "16000"},
        {144, "0"},
        {145, "12"},
        {146, "34"},
        {147, "56"},
        {148, "14.35"},
        {149, "0"},
        {152, "123456"},
        {153, "90"},
        {154, "4.5"},
        {155, "0"},
        {156, "0"},
        {171, "0"},
        {179, ""},
        {186, ""},
        {188, ""},
        {189, "0"},
        {191, "7"},
        {203, "1175.5"},
        {204, "90"},
        {205, "KLX"},
        {206, "1"},
        {207, "8"},
        {208, "1"},
        {209, "1"},
        {210, "0"},
        {211, "0"},
        {212, "0"},
        {213, "24.5"},
        {214, "12"},
        {215, "3.5"},
        {216, "28"},
        {217, "0"},
        {224, "0"},
        {225, "1"},
        {243, "255"},
        {244, "2048"},
        {245, "end"},
    };
    for (const Expected& f : fields) EXPECT_EQ(At(w, f.position, 4), f.text) << "position " << f.position;

    // Engine blocks: word k of block e.
    const struct {
        int engine;
        int word;
        const char* text;
    } engines[] = {
        {1, 1, "1.35"},      {1, 2, "90.00244"}, {1, 3, "50"},      {1, 5, "55"},       {1, 6, "70"},
        {1, 7, "426"},       {1, 8, "2900.5"},   {1, 9, "350.25"},  {1, 10, "560"},     {1, 13, "100"},
        {1, 14, "1.000061"}, {1, 15, "3000"},    {1, 16, "100"},    {1, 19, "3"},       {1, 20, "50"},
        {1, 21, "0"},        {1, 23, "100"},     {1, 24, "28.5"},   {1, 25, "40"},      {1, 26, "0"},
        {1, 32, "0"},        {1, 33, "0"},       {1, 34, "0"},      {2, 6, "-1.09375"}, {2, 7, "-273"},
        {2, 8, "2950"},      {2, 10, "-273"},    {2, 20, "100"},    {3, 7, "282"},      {3, 8, "3000"},
        {3, 19, "2"},        {3, 20, "-25"},     {4, 8, "3050.25"}, {4, 20, "-6.25"},
    };
    for (const auto& e : engines)
        EXPECT_EQ(EngineWord(w, e.engine, e.word), e.text) << "engine " << e.engine << " word " << e.word;
}

TEST_F(FsRecord, TheEngineCountSetsTheBlocksAndMovesEveryLaterField)
{
    Start("fs_quad.txt", 8);
    // 0 and 5 are sent as the blocks that follow, so field 2 always tells
    // the client where the fields after the blocks lie.
    const struct {
        uint16_t count;
        int blocks;
        size_t words;
    } cases[] = {{1, 1, 245}, {2, 2, 279}, {4, 4, 347}, {0, 1, 245}, {5, 4, 347}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        sim->image.SetU16(0x0AEC, c.count);
        const auto w = Cycle1();
        ASSERT_EQ(w.size(), c.words);
        EXPECT_EQ(w[1], std::to_string(c.blocks));
        EXPECT_EQ(Connection().SimEngineCount, c.blocks);
        EXPECT_EQ(w.back(), "end");
        EXPECT_EQ(At(w, 79, c.blocks), "123.45");
        EXPECT_EQ(At(w, 132, c.blocks), "90.00002");
        EXPECT_EQ(At(w, 244, c.blocks), "2048");
        EXPECT_EQ(EngineWord(w, c.blocks, 8), c.blocks == 1 ? "2900.5" : c.blocks == 2 ? "2950" : "3050.25");
        for (int e = 1; e <= c.blocks; ++e) EXPECT_EQ(EngineWord(w, e, 26) + EngineWord(w, e, 32), "00");
    }
}

TEST_F(FsRecord, ADecimalCommaChangesOnlyTheSeparatorOfTheNumbers)
{
    Start("fs_quad.txt", 8);
    const auto withPoint = Cycle1();
    RegionalGuard comma(',', '.');
    Cycle().FuelTemperature = 0;  // it moves a little every cycle
    const auto withComma = Cycle1();
    ASSERT_EQ(withComma.size(), withPoint.size());
    for (size_t i = 0; i < withPoint.size(); ++i) {
        std::string expected = withPoint[i];
        std::replace(expected.begin(), expected.end(), '.', ',');
        EXPECT_EQ(withComma[i], expected) << "word " << i + 1;
    }
    EXPECT_EQ(withComma[3], "52,30925");
    EXPECT_EQ(withComma[5], "35004,948775");
    EXPECT_EQ(withComma[32], "12,3");  // the DME text is read with "." whatever the region
}

TEST_F(FsRecord, AFailingDecodeKeepsItsValueAndEveryPosition)
{
    Start("fs_quad.txt", 8);
    sim->image.SetU16(0x0366, 1);
    sim->image.SetU16(0x0908, 8192);  // engine 1 rotor 50
    Cycle1();
    EXPECT_EQ(Connection().FlapDetentCount, 9);

    sim->image.SetU16(0x0366, 0x8001);  // on-ground word beyond 16 bits signed
    sim->image.SetU16(0x0908, 0x8000);  // rotor's integer word overflows
    sim->image.SetU16(0x3BFA, 0);       // no increment: the detent count cannot follow
    sim->image.SetU8(0x02D7, 40);       // ADF2 thousands beyond 16 bits
    sim->image.SetU32(0x02BC, 38400);   // 300 kt
    sim->image.SetU8(0x0C20, ' ');      // an hour written " 2"
    const auto w = Cycle1();
    ASSERT_EQ(w.size(), 347u);
    EXPECT_EQ(At(w, 145, 4), "02");
    EXPECT_EQ(At(w, 9, 4), "1");
    EXPECT_EQ(EngineWord(w, 1, 22), "50");
    EXPECT_EQ(At(w, 203, 4), "1175.5");
    EXPECT_EQ(At(w, 16, 4), "300");
    EXPECT_EQ(At(w, 244, 4), "0");
    EXPECT_EQ(Connection().FlapDetentCount, 9);
}

TEST_F(FsRecord, OlderSimulatorsTakeTheirOwnBranches)
{
    Start("fs_quad.txt", 1);
    Connection().FlapIncrement = 1234;  // as the connection step left it
    sim->image.SetU16(0x0574, 65526);   // a 16-bit whole part: -10 m
    sim->image.SetU16(0x0BDC, 65535);   // the lever's 16-bit fold
    sim->image.SetU16(0x08A8, 16384);   // engine 1 EPR word: 16
    sim->image.SetU16(0x08BE, 8192);    // engine 1 EGT word: 430 F
    const auto w = Cycle1();
    EXPECT_EQ(At(w, 6, 4), "-32.8115");
    EXPECT_EQ(At(w, 86, 4), "0");
    for (int p = 91; p <= 95; ++p) EXPECT_EQ(At(w, p, 4), std::to_string(std::array{118, 119, 108, 109, 200}[p - 91]));
    EXPECT_EQ(At(w, 104, 4), "-1");
    EXPECT_EQ(At(w, 244, 4), "1234");
    EXPECT_EQ(EngineWord(w, 1, 1), "16");
    EXPECT_EQ(EngineWord(w, 1, 7), "221");
}

TEST_F(FsRecord, CarriesTheOwnAutopilotAndTheClientsValues)
{
    Start("fs_quad.txt", 8);
    XAutoP().apMaster(1);
    XAutoP().apCmdLeft(1);
    XAutoT().apAutoThrottle(1);
    XAutoP().apLevelChange(1);
    XAutoP().apMcpAltitude(35000);
    Afds().Minimums(200);
    DispatchKept().FlightDirectorFlag = 1;
    CycleState& s = Cycle();
    s.ControlValues[ControlSlot::PanelSwap] = 2.5f;
    s.ControlValues[ControlSlot::ControlValue21] = 1;
    s.ControlValues[ControlSlot::PanelLights] = 1;  // panel lights: the cycle leaves them
    s.AsiPressureValue = 29.92f;
    s.FdPitch = -2.5f;
    s.FuelUsed[1] = 10;
    s.EngineStateTable[2].N1Target = 92.5f;
    Cycle1();
    const auto w = Cycle1();  // the fuel used takes the weight of the cycle before
    EXPECT_EQ(At(w, 129, 4), "3");
    EXPECT_EQ(At(w, 130, 4), "69");  // autothrottle, the simulator's auto-coordination, level change
    EXPECT_EQ(At(w, 131, 4), "35000");
    EXPECT_EQ(At(w, 187, 4), "200");
    EXPECT_EQ(At(w, 149, 4), "1");
    EXPECT_EQ(At(w, 150, 4), "-2.5");
    EXPECT_EQ(At(w, 144, 4), "2.5");
    EXPECT_EQ(At(w, 155, 4), "1");
    EXPECT_EQ(At(w, 119, 4), "1");
    EXPECT_EQ(At(w, 212, 4), "29.92");
    EXPECT_EQ(EngineWord(w, 1, 21), "60");
    EXPECT_EQ(EngineWord(w, 2, 33), "92.5");

    // What the dispatch reads back between cycles.
    EXPECT_EQ(s.SimApValues[SimApSlot::Master], 1);
    EXPECT_EQ(s.SimApValues[SimApSlot::Altitude], 35000);  // the MCP altitude went to the simulator and back
    EXPECT_EQ(s.SimApValues[SimApSlot::VertSpeed], -1000);
    EXPECT_FLOAT_EQ(s.SimApValues[SimApSlot::Mach], 0.78f);
    EXPECT_EQ(DispatchKept().AltitudeHoldWord, 1);
    EXPECT_FLOAT_EQ(DispatchKept().Nav1Reading, 110.9f);
    EXPECT_FLOAT_EQ(s.RadioValues[RadioSlot::Nav1Obs], 270);
    EXPECT_EQ(s.NavReceiverTable[1].SignalFlag, 1);
    EXPECT_FLOAT_EQ(s.NavReceiverTable[1].GlideslopeValue, 0);
}

TEST_F(FsRecord, TheSoundStepFollowsTheNewRecord)
{
    Start("fs_quad.txt", 8);
    sim->image.SetU16(0x0AEC, 2);
    std::vector<std::string> calls;
    auto owned = std::make_unique<SoundLog>();
    SoundLog* sounds = owned.get();
    sounds->calls = &calls;
    SetCycleSounds(std::move(owned));

    const struct {
        bool enabled, startSound, clientUp;
        std::vector<std::string> calls;
    } cases[] = {
        {false, true, true, {}},
        {true, true, false, {"engine 1", "engine 2"}},
        {true, false, true, {"aircraft"}},
        {true, true, true, {"engine 1", "engine 2", "aircraft"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        sounds->enabled = c.enabled;
        sounds->startSound = c.startSound;
        clients->clients = {{false, ""}, {c.clientUp, ""}};
        modMain::RunDataCycle();
        EXPECT_EQ(calls, c.calls);
    }

    // A failing sound leaves the new record in place and says so.
    sounds->throwOnUpdate = true;
    sim->image.SetU32(0x02BC, 38400);
    modMain::RunDataCycle();
    EXPECT_EQ(At(Words(Cycle().SimDataRecord), 16, 2), "300");
    EXPECT_EQ(window.StatusText(1), "PollFS Overflow");
}

// ---- X-Plane ------------------------------------------------------------------

using XPlaneRecord = CycleTest;

TEST_F(XPlaneRecord, FieldsReachTheClientsInTheFsForms)
{
    Start("xplane_twin.txt", 11, true);
    Connection().SimEngineCount = 2;
    modMain::SetCycleClock([] { return QTime(9, 5, 7); });
    const auto w = Cycle1();
    ASSERT_EQ(w.size(), 279u);
    const Expected fields[] = {
        {2, "2"},      {4, "-33.89819"},  {6, "3282.75"},     {7, "3283"},    {8, "-11.25"}, {9, "1"},
        {10, "10"},    {11, "350"},       {12, "281.25"},     {14, "250"},    {16, "250.5"}, {18, "196.8504"},
        {23, "270"},   {33, "0"},         {36, "0"},          {37, "315"},    {40, "100"},   {43, "660"},
        {44, "6.6"},   {79, "123.45"},    {80, "110.9"},      {82, "1234.5"}, {83, "1200"},  {84, "270"},
        {86, "121.5"}, {96, "ILA"},       {99, "-1"},         {104, "4096"},  {107, "2"},    {110, "16383"},
        {112, "1"},    {118, "1013"},     {121, "-1"},        {125, "270"},   {126, "25"},   {127, "3283"},
        {130, "0"},    {132, "270.0001"}, {138, "0.7799805"}, {139, "4096"},  {140, "4096"}, {145, "9"},
        {146, "5"},    {147, "7"},        {148, "9.05"},      {205, ""},      {206, "0"},    {207, "0"},
        {208, "1"},    {244, "0"},        {245, "end"},
    };
    for (const Expected& f : fields) EXPECT_EQ(At(w, f.position, 2), f.text) << "position " << f.position;
    EXPECT_EQ(EngineWord(w, 1, 20), "-25");
    EXPECT_EQ(EngineWord(w, 1, 2), "100");
    EXPECT_EQ(EngineWord(w, 1, 6), "70");
    EXPECT_EQ(EngineWord(w, 1, 8), "1200");
    EXPECT_EQ(EngineWord(w, 2, 8), "1100");
    EXPECT_EQ(Cycle().SimApVertSpeed, -1000);
    EXPECT_FLOAT_EQ(Cycle().TrueHeading, 270);
}

TEST_F(XPlaneRecord, EngineCountStaysWithinOneToFourAndAllEnginesAreDecoded)
{
    Start("xplane_twin.txt", 11, true);
    sim->image.SetF64(0x0AE0, 900);  // engine 4 fuel flow
    for (const auto& [count, blocks] : {std::pair{0, 1}, std::pair{2, 2}, std::pair{6, 4}}) {
        SCOPED_TRACE(count);
        Connection().SimEngineCount = static_cast<int16_t>(count);
        const auto w = Cycle1();
        EXPECT_EQ(w.size(), 245u + 34u * static_cast<size_t>(blocks - 1));
        EXPECT_EQ(w[1], std::to_string(blocks));
        EXPECT_EQ(Cycle().EngineStateTable[4].FuelFlow, 900);
    }
}

TEST_F(XPlaneRecord, AnOldSimulatorsN1IsAPercentageToo)
{
    Start("xplane_twin.txt", 1, true);
    Connection().SimEngineCount = 2;
    const auto w = Cycle1();
    EXPECT_EQ(EngineWord(w, 1, 2), "100");
    EXPECT_EQ(At(w, 86, 2), "0");
}

TEST_F(XPlaneRecord, EveryFailingStatementIsSkipped)
{
    Start("xplane_twin.txt", 11, true);
    Connection().SimEngineCount = 2;
    std::vector<std::string> calls;
    auto sounds = std::make_unique<SoundLog>();
    sounds->calls = &calls;
    sounds->throwOnUpdate = true;
    SetCycleSounds(std::move(sounds));
    clients->clients = {{true, ""}};
    Cycle1();
    sim->image.SetU16(0x034E, 0x12AB);  // not BCD: COM1 keeps its value
    sim->image.SetU32(0x02BC, 38400);
    const auto w = Cycle1();
    EXPECT_EQ(At(w, 79, 2), "123.45");
    EXPECT_EQ(At(w, 16, 2), "300");
    EXPECT_EQ(calls,
              (std::vector<std::string>{"engine 1", "engine 2", "aircraft", "engine 1", "engine 2", "aircraft"}));
    EXPECT_EQ(window.StatusText(1), "");
}

}  // namespace

namespace {

// The battery fields take their offsets in the order of the record builder:
// 213 from 0x2834, 214 from 0x2824, 215 from 0x282C, then 0x2840 on.
TEST_F(FsRecord, ElectricalFieldsTakeTheirOwnOffsets)
{
    Start("fs_quad.txt", 8);
    const struct {
        int field;
        uint32_t offset;
        double value;
        const char* text;
    } cases[] = {{213, 0x2834, 24.5, "24.5"}, {214, 0x2824, 31.25, "31.25"}, {215, 0x282C, -3.5, "-3.5"},
                 {216, 0x2840, 28.0, "28"},   {223, 0x2878, 0.75, "0.75"}};
    for (const auto& c : cases)
        sim->image.SetF64(c.offset, c.value);
    const auto w = Cycle1();
    for (const auto& c : cases)
        EXPECT_EQ(At(w, c.field, 4), c.text) << c.field;
}

}  // namespace
