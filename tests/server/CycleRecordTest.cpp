#include <QFile>
#include <QRegularExpression>
#include <string>
#include <vector>

#include "ServerTestSupport.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"
#include "peers/standin/StandinFiles.h"
#include "server/cycle/CycleSounds.h"
#include "server/cycle/DataCycle.h"
#include "server/state/DispatchKept.h"
#include "server/state/Guidance.h"
#include "server/state/KeptTables.h"

namespace {

using Link::RecordField;
using F = Link::RecordField;

// The word in `field` (of engine `engine` for an engine field) of a record
// with `blocks` engine blocks.
std::string At(const Link::RecordFields& w, RecordField field, int blocks, int engine = 1)
{
    const int position = Link::RecordFieldNumber(field, blocks, engine);
    EXPECT_GT(position, 0) << "no such field";
    return position > 0 && position <= w.Last() ? w.At(position).toStdString() : "<none>";
}

// The record the server holds now, split as the client splits it.
Link::RecordFields Split(const QByteArray& record)
{
    EXPECT_TRUE(record.endsWith("end ")) << "the record ends with a blank";
    const auto fields = Link::SplitRecord(FromCp1252(record));
    EXPECT_TRUE(fields.Ok()) << fields.Error().Message.toStdString();
    return fields.Ok() ? *fields : Link::RecordFields{};
}

struct Expected {
    RecordField field;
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
        if (throwOnUpdate)
            throw RuntimeError(ErrOverflow);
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
        QFile file(name.contains('/') ? DataPath(name) : FixturePath("cycle/" + name));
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

    Link::RecordFields Cycle1()
    {
        modMain::RunDataCycle(RunObjects());
        return Split(Cycle().SimDataRecord);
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
    ASSERT_EQ(w.Last(), 347);
    const Expected fields[] = {
        {F::Tag, "Data"},
        {F::EngineCount, "4"},
        {F::EngineType, "1"},
        {F::Latitude, "52.30925"},
        {F::Longitude, "-22.5"},
        {F::Altitude, "35004.948775"},
        {F::HeightAboveGround, "34677"},
        {F::MagVariation, "-11.25"},
        {F::OnGround, "0"},
        {F::Pitch, "-5"},
        {F::Bank, "350"},
        {F::Heading, "101.25"},
        {F::Ball, "-1"},
        {F::GroundSpeed, "250"},
        {F::TrueAirspeed, "280"},
        {F::IndicatedAirspeed, "250.5"},
        {F::BarberPole, "340"},
        {F::VerticalSpeed, "196.8504"},
        {F::TurnRate, "-1"},
        {F::Nav1GsActive, "1"},
        {F::Nav1ToFrom, "1"},
        {F::Nav1Needle, "-128"},
        {F::Nav1Radial, "180"},
        {F::GsNeedle, "127"},
        {F::Nav1Heading, "191.2527"},
        {F::Nav2BcFlags, "2"},
        {F::Nav2ToFrom, "2"},
        {F::Nav2Needle, "-1"},
        {F::Nav2Radial, "360"},
        {F::OuterMarker, "1"},
        {F::MiddleMarker, "0"},
        {F::InnerMarker, "0"},
        {F::Dme1Distance, "12.3"},
        {F::Dme1Speed, "0"},
        {F::Dme2Distance, "0"},
        {F::Dme2Speed, "250"},
        {F::AdfBearing, "45"},
        {F::FuelAuxLeftPct, "0"},
        {F::FuelAuxRightPct, "0"},
        {F::FuelMainLeftPct, "100"},
        {F::FuelMainRightPct, "50"},
        {F::FuelCenterPct, "25"},
        {F::FuelOnBoard, "12300"},
        {F::FuelWeightPerGallon, "6"},
        {F::Com1, "123.45"},
        {F::Nav1, "110.9"},
        {F::Nav2, "113"},
        {F::Adf, "1234.5"},
        {F::Transponder, "1200"},
        {F::Obs1, "270"},
        {F::Obs2, "45"},
        {F::Com2, "121.5"},
        {F::DmeStatus, "1"},
        {F::HsiVor, "0"},
        {F::Com1Standby, "118"},
        {F::Com2Standby, "135.25"},
        {F::Nav1Standby, "108.5"},
        {F::Nav2Standby, "117.3"},
        {F::AdfStandby, "200"},
        {F::Nav1Ident, "ILA"},
        {F::Nav2Ident, ""},
        {F::AdfIdent, "CL"},
        {F::Elevator, "-1"},
        {F::Aileron, "-49152"},
        {F::AileronTrim, "5.7295777918682"},
        {F::Rudder, "100"},
        {F::RudderTrim, "0"},
        {F::Flaps, "4096"},
        {F::Spoilers, "4800"},
        {F::Magnetos, "2"},
        {F::MagnetoId, "3"},
        {F::Lights, "1"},
        {F::Strobes, "0"},
        {F::Gear, "16383"},
        {F::TankSelector, "1"},
        {F::ParkingBrake, "1"},
        {F::Pitot, "1"},
        {F::CarbHeatSwitch, "0"},
        {F::TotalAirTemp, "20"},
        {F::Trim, "-16383"},
        {F::AltitudeSet, "1013"},
        {F::BaroSetting, "1013"},
        {F::PanelLights, "0"},
        {F::NavLights, "1"},
        {F::OutsideAirTemp, "-0.9960938"},
        {F::FuelTemperature, "0.0004"},
        {F::FuelSelector1, "3"},
        {F::FuelSelector2, "4"},
        {F::WindDirection, "270"},
        {F::WindSpeed, "25"},
        {F::WindTopAltitude, "3281"},
        {F::ApFlags1, "0"},
        {F::ApFlags2, "0"},
        {F::ApFlags3, "4"},
        {F::ApHeading, "90.00002"},
        {F::Mach, "0.7799805"},
        {F::FlapsLeft, "4096"},
        {F::FlapsRight, "0"},
        {F::GearNose, "16383"},
        {F::GearLeft, "15000"},
        {F::GearRight, "16000"},
        {F::PanelSwap, "0"},
        {F::TimeHours, "12"},
        {F::TimeMinutes, "34"},
        {F::TimeSeconds, "56"},
        {F::GmtTime, "14.35"},
        {F::FdActive, "0"},
        {F::GrossWeight, "123456"},
        {F::GyroChart, "90"},
        {F::Suction, "4.5"},
        {F::ControlValue21, "0"},
        {F::Reserved156, "0"},
        {F::Reserved171, "0"},
        {F::AtEngagedMode, ""},
        {F::AutopilotMode, ""},
        {F::ActiveWaypoint, ""},
        {F::SwitchState1, "0"},
        {F::SwitchState3, "7"},
        {F::Adf2Frequency, "1175.5"},
        {F::Adf2Bearing, "90"},
        {F::Adf2Ident, "KLX"},
        {F::GpsSwitch, "1"},
        {F::Autobrake, "8"},
        {F::BatterySwitch, "1"},
        {F::AvionicsSwitch, "1"},
        {F::Autofeather, "0"},
        {F::PropSync, "0"},
        {F::AsiPressure, "0"},
        {F::BatteryVoltage, "24.5"},
        {F::TotalLoadAmps, "12"},
        {F::BatteryLoad, "3.5"},
        {F::MainBusVoltage, "28"},
        {F::MainBusAmps, "0"},
        {F::Indicator1, "0"},
        {F::Indicator2, "1"},
        {F::Indicator20, "255"},
        {F::FlapDetentIncrement, "2048"},
        {F::End, "end"},
    };
    for (const Expected& f : fields)
        EXPECT_EQ(At(w, f.field, 4), f.text) << "field " << static_cast<int>(f.field);

    // Engine blocks: word k of block e.
    const struct {
        int engine;
        RecordField field;
        const char* text;
    } engines[] = {
        {1, F::Epr, "1.35"},
        {1, F::N1Rpm, "90.00244"},
        {1, F::N2Rpm, "50"},
        {1, F::OilPressure, "55"},
        {1, F::OilTemperature, "70"},
        {1, F::Egt, "426"},
        {1, F::FuelFlow, "2900.5"},
        {1, F::Cht, "350.25"},
        {1, F::Itt, "560"},
        {1, F::OilQuantity, "100"},
        {1, F::Vibration, "1.000061"},
        {1, F::HydraulicPressure, "3000"},
        {1, F::HydraulicQuantity, "100"},
        {1, F::Magneto, "3"},
        {1, F::Throttle, "50"},
        {1, F::FuelUsed, "0"},
        {1, F::Mixture, "100"},
        {1, F::GeneratorVolts, "28.5"},
        {1, F::GeneratorAmps, "40"},
        {1, F::EngineReserved1, "0"},
        {1, F::EngineReserved7, "0"},
        {1, F::N1Target, "0"},
        {1, F::EprTarget, "0"},
        {2, F::OilTemperature, "-1.09375"},
        {2, F::Egt, "-273"},
        {2, F::FuelFlow, "2950"},
        {2, F::Itt, "-273"},
        {2, F::Throttle, "100"},
        {3, F::Egt, "282"},
        {3, F::FuelFlow, "3000"},
        {3, F::Magneto, "2"},
        {3, F::Throttle, "-25"},
        {4, F::FuelFlow, "3050.25"},
        {4, F::Throttle, "-6.25"},
    };
    for (const auto& e : engines)
        EXPECT_EQ(At(w, e.field, 4, e.engine), e.text)
            << "engine " << e.engine << " field " << static_cast<int>(e.field);
}

// The stand-in's sample airliner is what the sample cockpit shows: every
// engine, fuel and air-data value it draws comes out of the record at a
// figure a running twin jet has, for both engines.
TEST_F(FsRecord, TheSampleAirlinerCarriesEveryValueTheSampleCockpitShows)
{
    Start("standin/airliner.txt", 8);
    const auto w = Cycle1();
    const auto number = [&](RecordField field, int engine = 1) {
        return QString::fromStdString(At(w, field, 2, engine)).toDouble();
    };
    const struct {
        RecordField field;
        double low, high;
    } ranges[] = {
        {F::N1Rpm, 20, 25},       {F::N2Rpm, 55, 65},          {F::Egt, 400, 500},
        {F::OilPressure, 35, 45}, {F::OilTemperature, 70, 80}, {F::FuelFlow, 800, 1000},
    };
    for (int engine = 1; engine <= 2; ++engine)
        for (const auto& r : ranges) {
            SCOPED_TRACE(std::to_string(engine) + ": field " + std::to_string(static_cast<int>(r.field)));
            EXPECT_GE(number(r.field, engine), r.low);
            EXPECT_LE(number(r.field, engine), r.high);
        }
    // In still air the ground speed is the true airspeed: the ND shows both.
    EXPECT_NEAR(number(F::GroundSpeed), number(F::TrueAirspeed), 1);
    EXPECT_NEAR(number(F::TotalAirTemp), 22, 0.5);
    EXPECT_NEAR(number(F::GrossWeight), 141500, 1);
    EXPECT_GT(number(F::FuelOnBoard), 10000);
    EXPECT_EQ(At(w, F::EngineType, 2), "1");

    // The client's sample panel tests draw this very record: it is kept as
    // a fixture (KX_UPDATE_GOLDEN=1 writes it anew).
    const QString path = FixturePath("sample/airliner-record.txt");
    if (qEnvironmentVariableIsSet("KX_UPDATE_GOLDEN")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(Cycle().SimDataRecord);
        return;
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(kept.readAll(), Cycle().SimDataRecord) << "the airliner changed: run with KX_UPDATE_GOLDEN=1";
}

// Every radio of the stand-in's sample aircraft is tuned to a figure a
// radio of its kind can show: the sample cockpits draw these records, and a
// box at 100.00 or 0 is no frequency at all.
class SampleRadios : public CycleTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleRadios, AreAllTunedToFrequenciesARadioHas)
{
    const struct {
        RecordField field;
        double low, high;
    } radios[] = {
        {F::Com1, 118, 136.975},        {F::Com1Standby, 118, 136.975}, {F::Com2, 118, 136.975},
        {F::Com2Standby, 118, 136.975}, {F::Nav1, 108, 117.95},         {F::Nav1Standby, 108, 117.95},
        {F::Nav2, 108, 117.95},         {F::Nav2Standby, 108, 117.95},  {F::Adf, 190, 1750},
    };
    Start(GetParam(), 8);
    const auto w = Cycle1();
    const int blocks = QString::fromStdString(At(w, F::EngineCount, 1)).toInt();
    for (const auto& r : radios) {
        SCOPED_TRACE("field " + std::to_string(static_cast<int>(r.field)));
        const double v = QString::fromStdString(At(w, r.field, blocks)).toDouble();
        EXPECT_GE(v, r.low);
        EXPECT_LE(v, r.high);
    }
    // A squawk of four octal digits.
    const QString squawk = QString::fromStdString(At(w, F::Transponder, blocks));
    EXPECT_TRUE(QRegularExpression("^[0-7]{4}$").match(squawk).hasMatch()) << squawk.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Standin, SampleRadios, ::testing::Values("standin/airliner.txt", "standin/c172p.txt"),
                         [](const auto& param) {
                             return QString(param.param).section('/', 1).section('.', 0, 0).toStdString();
                         });

TEST_F(FsRecord, TheEngineCountSetsTheBlocksAndMovesEveryLaterField)
{
    Start("fs_quad.txt", 8);
    // 0 and 5 are sent as the blocks that follow, so field 2 always tells
    // the client where the fields after the blocks lie.
    const struct {
        uint16_t count;
        int blocks;
        int words;
    } cases[] = {{1, 1, 245}, {2, 2, 279}, {4, 4, 347}, {0, 1, 245}, {5, 4, 347}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        sim->image.SetU16(0x0AEC, c.count);
        const auto w = Cycle1();
        ASSERT_EQ(w.Last(), c.words);
        EXPECT_EQ(At(w, F::EngineCount, c.blocks), std::to_string(c.blocks));
        EXPECT_EQ(Connection().SimEngineCount, c.blocks);
        EXPECT_EQ(At(w, F::End, c.blocks), "end");
        EXPECT_EQ(At(w, F::Com1, c.blocks), "123.45");
        EXPECT_EQ(At(w, F::ApHeading, c.blocks), "90.00002");
        EXPECT_EQ(At(w, F::FlapDetentIncrement, c.blocks), "2048");
        EXPECT_EQ(At(w, F::FuelFlow, c.blocks, c.blocks), c.blocks == 1   ? "2900.5"
                                                          : c.blocks == 2 ? "2950"
                                                                          : "3050.25");
        for (int e = 1; e <= c.blocks; ++e)
            EXPECT_EQ(At(w, F::EngineReserved1, c.blocks, e) + At(w, F::EngineReserved7, c.blocks, e), "00");
    }
}

TEST_F(FsRecord, ADecimalCommaChangesOnlyTheSeparatorOfTheNumbers)
{
    Start("fs_quad.txt", 8);
    const auto withPoint = Cycle1();
    RegionalGuard comma(',', '.');
    Cycle().FuelTemperature = 0;  // it moves a little every cycle
    const auto withComma = Cycle1();
    ASSERT_EQ(withComma.Last(), withPoint.Last());
    for (int i = 1; i <= withPoint.Last(); ++i) {
        std::string expected = withPoint.At(i).toStdString();
        std::replace(expected.begin(), expected.end(), '.', ',');
        EXPECT_EQ(withComma.At(i).toStdString(), expected) << "word " << i;
    }
    EXPECT_EQ(At(withComma, F::Latitude, 4), "52,30925");
    EXPECT_EQ(At(withComma, F::Altitude, 4), "35004,948775");
    EXPECT_EQ(At(withComma, F::Dme1Distance, 4), "12,3");  // the DME text is read with "." whatever the region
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
    sim->image.SetU8(0x0C23, 0);        // minutes from a simulator without a clock
    sim->image.SetU8(0x0C24, 0);
    const auto w = Cycle1();
    ASSERT_EQ(w.Last(), 347);
    EXPECT_EQ(At(w, F::TimeHours, 4), "02");
    EXPECT_EQ(At(w, F::TimeMinutes, 4), "00");
    EXPECT_EQ(At(w, F::OnGround, 4), "1");
    EXPECT_EQ(At(w, F::Rotor, 4, 1), "50");
    EXPECT_EQ(At(w, F::Adf2Frequency, 4), "1175.5");
    EXPECT_EQ(At(w, F::IndicatedAirspeed, 4), "300");
    EXPECT_EQ(At(w, F::FlapDetentIncrement, 4), "0");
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
    EXPECT_EQ(At(w, F::Altitude, 4), "-32.8115");
    EXPECT_EQ(At(w, F::Com2, 4), "0");
    const std::pair<RecordField, int> standbys[] = {{F::Com1Standby, 118},
                                                    {F::Com2Standby, 119},
                                                    {F::Nav1Standby, 108},
                                                    {F::Nav2Standby, 109},
                                                    {F::AdfStandby, 200}};
    for (const auto& [field, value] : standbys)
        EXPECT_EQ(At(w, field, 4), std::to_string(value));
    EXPECT_EQ(At(w, F::Flaps, 4), "-1");
    EXPECT_EQ(At(w, F::FlapDetentIncrement, 4), "1234");
    EXPECT_EQ(At(w, F::Epr, 4, 1), "16");
    EXPECT_EQ(At(w, F::Egt, 4, 1), "221");
}

// The client shows the record's altitude moved by 27 ft for each hectopascal
// the setting (field 117) stands above the pressure beside it (field 118):
// the altimeter's own reading where the simulator gives one, corrected once.
TEST_F(FsRecord, TheAltitudeThePanelShowsIsTheAltimetersReading)
{
    struct Case {
        int32_t reading;    // feet, 0: not given
        uint16_t setting;   // hPa x 16
        uint16_t seaLevel;  // hPa x 16
        double shown;       // feet
    } const cases[] = {
        {34750, 16208, 16208, 34750},         // below the true altitude (a cold day)
        {35210, 16208, 16208, 35210},         // above it
        {35400, 16368, 16208, 35400},         // a setting of 1023 hPa: no second 270 ft
        {0, 16368, 16208, 35004.95 + 270.0},  // not given: the setting moves the true altitude
    };
    for (const Case& c : cases) {
        Start("fs_quad.txt", 8);
        sim->image.SetU32(0x3324, static_cast<uint32_t>(c.reading));
        sim->image.SetU16(0x0330, c.setting);
        sim->image.SetU16(0x0EC6, c.seaLevel);
        const auto w = Cycle1();
        const double shown = std::stod(At(w, F::Altitude, 4)) -
                             (std::stod(At(w, F::BaroSetting, 4)) - std::stod(At(w, F::AltitudeSet, 4))) * 27;
        EXPECT_NEAR(shown, c.shown, 1.0) << c.reading;
        TearDown();
        SetUp();
    }
}

// The speed and N1 lamps of the records are the modes the autothrottle
// flies: selected with the autothrottle off they stay dark (the cockpit's
// SPD lit over an empty autothrottle annunciation told two stories), and
// they light as the autothrottle is armed.
TEST_F(FsRecord, TheSpeedAndN1LampsLightOnlyWhileTheAutothrottleFliesThem)
{
    Start("fs_quad.txt", 8);
    XAutoT().apAirspeedHoldByRpm(1);
    auto w = Cycle1();
    EXPECT_EQ(std::stoi(At(w, F::ApFlags1, 4)) & 128, 0);
    EXPECT_EQ(At(w, F::AtEngagedMode, 4), "_");
    XAutoT().apAutoThrottle(1);
    w = Cycle1();
    EXPECT_EQ(std::stoi(At(w, F::ApFlags1, 4)) & 128, 128);
    EXPECT_EQ(At(w, F::AtEngagedMode, 4), "MCP_SPD");
    XAutoT().apAutoThrottle(0);
    XAutoT().apRpmHold(1);
    w = Cycle1();
    EXPECT_EQ(std::stoi(At(w, F::ApFlags2, 4)) & 64, 0);
    XAutoT().apAutoThrottle(1);
    w = Cycle1();
    EXPECT_EQ(std::stoi(At(w, F::ApFlags2, 4)) & 64, 64);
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
    EXPECT_EQ(At(w, F::ApFlags2, 4), "3");
    EXPECT_EQ(At(w, F::ApFlags3, 4), "69");  // autothrottle, the simulator's auto-coordination, level change
    EXPECT_EQ(At(w, F::ApAltitude, 4), "35000");
    EXPECT_EQ(At(w, F::Minimums, 4), "200");
    EXPECT_EQ(At(w, F::FdActive, 4), "1");
    EXPECT_EQ(At(w, F::FdPitch, 4), "-2.5");
    EXPECT_EQ(At(w, F::PanelSwap, 4), "2.5");
    EXPECT_EQ(At(w, F::ControlValue21, 4), "1");
    EXPECT_EQ(At(w, F::PanelLights, 4), "1");
    EXPECT_EQ(At(w, F::AsiPressure, 4), "29.92");
    EXPECT_EQ(At(w, F::FuelUsed, 4, 1), "60");
    EXPECT_EQ(At(w, F::N1Target, 4, 2), "92.5");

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
        modMain::RunDataCycle(RunObjects());
        EXPECT_EQ(calls, c.calls);
    }

    // A failing sound leaves the new record in place and says so.
    sounds->throwOnUpdate = true;
    sim->image.SetU32(0x02BC, 38400);
    modMain::RunDataCycle(RunObjects());
    EXPECT_EQ(At(Split(Cycle().SimDataRecord), F::IndicatedAirspeed, 2), "300");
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
    ASSERT_EQ(w.Last(), 279);
    const Expected fields[] = {
        {F::EngineCount, "2"},
        {F::Latitude, "-33.89819"},
        {F::Altitude, "3282.75"},
        {F::HeightAboveGround, "3283"},
        {F::MagVariation, "-11.25"},
        {F::OnGround, "1"},
        {F::Pitch, "10"},
        {F::Bank, "350"},
        {F::Heading, "281.25"},
        {F::GroundSpeed, "250"},
        {F::IndicatedAirspeed, "250.5"},
        {F::VerticalSpeed, "196.8504"},
        {F::Nav1Radial, "270"},
        {F::Dme1Distance, "0"},
        {F::Dme2Speed, "0"},
        {F::AdfBearing, "315"},
        {F::FuelMainLeftPct, "100"},
        {F::FuelOnBoard, "660"},
        {F::FuelWeightPerGallon, "6.6"},
        {F::Com1, "123.45"},
        {F::Nav1, "110.9"},
        {F::Adf, "1234.5"},
        {F::Transponder, "1200"},
        {F::Obs1, "270"},
        {F::Com2, "121.5"},
        {F::Nav1Ident, "ILA"},
        {F::Elevator, "-1"},
        {F::Flaps, "4096"},
        {F::MagnetoId, "2"},
        {F::Gear, "16383"},
        {F::ParkingBrake, "1"},
        {F::BaroSetting, "1013"},
        {F::OutsideAirTemp, "-1"},
        {F::WindDirection, "270"},
        {F::WindSpeed, "25"},
        {F::WindTopAltitude, "3283"},
        {F::ApFlags3, "0"},
        {F::ApHeading, "270.0001"},
        {F::Mach, "0.7799805"},
        {F::FlapsLeft, "4096"},
        {F::FlapsRight, "4096"},
        {F::TimeHours, "9"},
        {F::TimeMinutes, "5"},
        {F::TimeSeconds, "7"},
        {F::GmtTime, "9.05"},
        {F::Adf2Ident, ""},
        {F::GpsSwitch, "0"},
        {F::Autobrake, "0"},
        {F::BatterySwitch, "1"},
        {F::FlapDetentIncrement, "0"},
        {F::End, "end"},
    };
    for (const Expected& f : fields)
        EXPECT_EQ(At(w, f.field, 2), f.text) << "field " << static_cast<int>(f.field);
    EXPECT_EQ(At(w, F::Throttle, 2, 1), "-25");
    EXPECT_EQ(At(w, F::N1Rpm, 2, 1), "100");
    EXPECT_EQ(At(w, F::OilTemperature, 2, 1), "70");
    EXPECT_EQ(At(w, F::FuelFlow, 2, 1), "1200");
    EXPECT_EQ(At(w, F::FuelFlow, 2, 2), "1100");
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
        EXPECT_EQ(w.Last(), 245 + 34 * (blocks - 1));
        EXPECT_EQ(At(w, F::EngineCount, blocks), std::to_string(blocks));
        EXPECT_EQ(Cycle().EngineStateTable[4].FuelFlow, 900);
    }
}

TEST_F(XPlaneRecord, AnOldSimulatorsN1IsAPercentageToo)
{
    Start("xplane_twin.txt", 1, true);
    Connection().SimEngineCount = 2;
    const auto w = Cycle1();
    EXPECT_EQ(At(w, F::N1Rpm, 2, 1), "100");
    EXPECT_EQ(At(w, F::Com2, 2), "0");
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
    EXPECT_EQ(At(w, F::Com1, 2), "123.45");
    EXPECT_EQ(At(w, F::IndicatedAirspeed, 2), "300");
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
        RecordField field;
        uint32_t offset;
        double value;
        const char* text;
    } cases[] = {{RecordField::BatteryVoltage, 0x2834, 24.5, "24.5"},
                 {RecordField::TotalLoadAmps, 0x2824, 31.25, "31.25"},
                 {RecordField::BatteryLoad, 0x282C, -3.5, "-3.5"},
                 {RecordField::MainBusVoltage, 0x2840, 28.0, "28"},
                 {RecordField::BatteryBusAmps, 0x2878, 0.75, "0.75"}};
    for (const auto& c : cases)
        sim->image.SetF64(c.offset, c.value);
    const auto w = Cycle1();
    for (const auto& c : cases)
        EXPECT_EQ(At(w, c.field, 4), c.text) << static_cast<int>(c.field);
}

}  // namespace
