#include "server/cycle/DataCycle.h"
#include <cmath>
#include "common/simwire/SimOffsets.h"

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modMainHelpers.h"
#include "platform/app/ProgramEnd.h"
#include "server/cycle/CycleSounds.h"
#include "server/cycle/CycleSteps.h"
#include "server/cycle/DataSetViews.h"
#include "server/cycle/DecodeRules.h"
#include "server/cycle/GuidanceFields.h"
#include "server/cycle/RecordBuild.h"
#include "server/cycle/RecordSeparator.h"
#include "server/cycle/ServerUtilities.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/DispatchKept.h"
#include "server/state/KeptTables.h"
#include "server/state/ServerWindow.h"

// The data cycle of FSX, FS2004, Prepar3D and the older simulators. The
// decodes run in the order the record's sources need them; a value read
// before its own decode in the same cycle is the previous cycle's (the fuel
// weight that the engine blocks use, for one).

using namespace CycleDecode;

namespace {

// Engine e's decodes (e = 1..4), each one unit of the skip rule.
void DecodeEngine(const FsView& v, CycleState& s, int e, bool oldSim, bool newSim)
{
    EngineState& engine = s.EngineStateTable.at(static_cast<size_t>(e));
    const auto d = static_cast<uint32_t>(SimOffset::EngineStride * (e - 1));
    const auto t = static_cast<uint32_t>(SimOffset::TurbineStride * (e - 1));
    const TailView& tail = v.Tail();
    const auto lo = [&](uint32_t offset) { return v.B(offset + d); };
    const auto hi = [&](uint32_t offset) { return v.B(offset + d + 1); };
    const auto word = [&](uint32_t offset) { return v.U16(offset + d); };
    const auto fraction = [&](uint32_t offset) { return FractionForm(lo(offset), hi(offset)); };

    Skip([&] { engine.Throttle = Throttle(lo(SimOffset::Throttle), hi(SimOffset::Throttle)); });
    Skip([&] { engine.Mixture = CInt(fraction(SimOffset::Mixture)); });
    Skip([&] { engine.MagnetoSwitch = v.B(SimOffset::Magnetos + d); });
    Skip([&] { engine.Combustion = v.B(SimOffset::Combustion + d); });
    Skip([&] { engine.N2Rpm = static_cast<float>(fraction(SimOffset::N2)); });
    Skip([&] {
        if (!oldSim && s.EngineType == 5)
            engine.N1Rpm = CSng(tail.D(SimOffset::CorrectedN1 + t));
        else
            engine.N1Rpm = static_cast<float>(word(SimOffset::N1) * 100 / 16384);
    });
    Skip([&] {
        if (newSim)
            engine.Epr = CSng(tail.D(SimOffset::Epr + t));
        else
            engine.Epr = static_cast<float>(word(SimOffset::EprWord) * 16 / 16384);
    });
    Skip([&] { engine.CarbHeat = v.B(SimOffset::CarbHeat + d); });
    Skip([&] { engine.OilTemperature = OilTemperature(lo(SimOffset::OilTemperature), hi(SimOffset::OilTemperature)); });
    Skip([&] {
        engine.OilPressure =
            static_cast<float>((hi(SimOffset::OilPressure) + lo(SimOffset::OilPressure) / 256.0) * 0.55 / 0.64);
    });
    Skip([&] {
        const uint32_t egtDouble = SimOffset::EngineOffset(SimOffset::EgtDouble, e, SimOffset::EgtDoubleStride);
        if (newSim)
            engine.Egt = RankineToCelsius(tail.D(egtDouble));
        else
            engine.Egt = modMain::FahrenheitToCelsius(
                static_cast<float>((hi(SimOffset::EgtWord) + lo(SimOffset::EgtWord) / 256.0) * 8.6 / 0.64));
    });
    Skip([&] {
        engine.ManifoldPressure = static_cast<float>(
            (hi(SimOffset::ManifoldPressure) + lo(SimOffset::ManifoldPressure) / 256.0) * 0.1652 / 0.64);
    });
    Skip([&] { engine.OilQuantity = CInt(fraction(SimOffset::OilQuantity)); });
    Skip([&] { engine.Vibration = static_cast<float>(word(SimOffset::Vibration) * 5 / 16384); });
    Skip([&] { engine.HydraulicPressure = static_cast<float>(word(SimOffset::HydraulicPressure) / 4); });
    Skip([&] { engine.HydraulicQuantity = CInt(word(SimOffset::HydraulicQuantity) * 100 / 16384); });
    Skip([&] { engine.Cht = tail.D(SimOffset::Cht + d); });
    Skip([&] { engine.PropRpm = CSng(tail.D(SimOffset::PropellerRpm + t)); });
    Skip([&] {
        engine.GeneratorVolts =
            CSng(tail.D(SimOffset::EngineOffset(SimOffset::GeneratorVolts, e, SimOffset::GeneratorStride)));
    });
    Skip([&] {
        engine.GeneratorAmps =
            CSng(tail.D(SimOffset::EngineOffset(SimOffset::GeneratorAmps, e, SimOffset::GeneratorStride)));
    });
    Skip([&] {
        if (oldSim)
            engine.Itt = CInt(modMain::FahrenheitToCelsius(static_cast<float>(fraction(SimOffset::IttWord))));
        else
            engine.Itt = CInt(RankineToCelsius(tail.D(SimOffset::Itt + t)));
    });
    Skip([&] {
        if (oldSim)
            engine.Torque =
                static_cast<float>(IntegerWordForm(lo(SimOffset::TorqueWord), hi(SimOffset::TorqueWord)) / 16384.0);
        else
            engine.Torque = CSng(tail.D(SimOffset::Torque + t));
    });
    Skip([&] { engine.FuelPressure = static_cast<float>(fraction(SimOffset::FuelPressure)); });
    Skip([&] {
        engine.Rotor = static_cast<float>(IntegerWordForm(lo(SimOffset::Rotor), hi(SimOffset::Rotor)) / 16384.0 * 100);
    });
    Skip([&] {
        if (s.EngineType == 5 && !oldSim)
            engine.FuelFlow = tail.D(SimOffset::FuelFlowPph + t);
        else
            engine.FuelFlow = tail.D(SimOffset::FuelFlow + d);
    });
}

void DecodeFlightState(const FsView& v, CycleState& s, SimConnection& c, bool oldSim)
{
    Skip([&] { c.SimEngineCount = RecordBuild::EngineBlockCount(v.B(SimOffset::EngineCount)); });
    Skip([&] { s.GmtTime = GmtTime(v.B(SimOffset::GmtHour), v.B(SimOffset::GmtMinute)); });
    Skip([&] { s.PauseState = v.B(SimOffset::Pause); });
    Skip([&] {
        const double seconds = v.F64(SimOffset::SimulatedSeconds);
        s.SimSeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    });
    Skip([&] { s.AutoCoordination = v.B(SimOffset::AutoRudder); });
    Skip([&] { s.NavLights = v.B(SimOffset::NavLights); });
    Skip([&] { s.Strobes = v.B(SimOffset::Strobes); });
    Skip([&] { s.LandingLights = v.B(SimOffset::LandingLights); });
    Skip([&] { s.PitotHeat = v.B(SimOffset::PitotHeat); });
    Skip([&] { s.MagVariation = MagVariation(v.U16(SimOffset::MagVariation)); });
    Skip([&] { s.GroundSpeed = GroundSpeed(v.U32(SimOffset::GroundSpeed)); });
    Skip([&] { s.TrueAirspeed = CInt(v.U32(SimOffset::TrueAirspeed) / 128); });
    Skip([&] {
        s.CurrentIndicatedAirspeed = static_cast<float>(v.U32(SimOffset::IndicatedAirspeed) / 128);
        if (s.PauseState > 0)
            s.CurrentIndicatedAirspeed = 0;
    });
    Skip([&] { s.BarberPole = static_cast<float>(v.U16(SimOffset::BarberPole) / 128); });
    Skip([&] { s.CurrentVerticalSpeed = VerticalSpeed(v.U16(SimOffset::VerticalSpeed)); });
    Skip([&] { s.AltitudeSet = static_cast<float>(v.U16(SimOffset::AltimeterSetting) / 16); });
    Skip([&] {
        s.Adf = AdfFrequency(v.B(SimOffset::AdfFrequency), v.B(SimOffset::AdfFrequency + 1),
                             v.B(SimOffset::AdfExtended), v.B(SimOffset::AdfExtended + 1));
    });
    Skip([&] {
        s.Adf2Frequency = Adf2Frequency(v.B(SimOffset::Adf2Frequency), v.B(SimOffset::Adf2Frequency + 1),
                                        v.B(SimOffset::Adf2Extended), v.B(SimOffset::Adf2Extended + 1));
    });
    Skip([&] { s.Adf2Bearing = Angle16(v.U16(SimOffset::Adf2Bearing)); });
    Skip([&] { s.Adf2Ident = Ident(v.BlockFrom(SimOffset::Adf2Ident)); });
    Skip([&] { s.Com1 = ComNavFrequency(v.B(SimOffset::Com1), v.B(SimOffset::Com1 + 1)); });
    Skip([&] { s.Nav1 = ComNavFrequency(v.B(SimOffset::Nav1), v.B(SimOffset::Nav1 + 1)); });
    Skip([&] { s.Nav2 = ComNavFrequency(v.B(SimOffset::Nav2), v.B(SimOffset::Nav2 + 1)); });
    Skip([&] {
        s.Transponder = CycleDecode::Transponder(v.B(SimOffset::Transponder), v.B(SimOffset::Transponder + 1));
    });
    DecodeStandbys(s, oldSim, [&](uint32_t offset) { return v.B(offset); });
    Skip([&] { s.OnGround = CInt(v.U16(SimOffset::OnGround)); });
    Skip([&] { s.Ball = Ball(v.B(SimOffset::Ball)); });
    Skip([&] { s.DmeStatus = CInt(v.U16(SimOffset::DmeSelector)); });
    Skip([&] { s.TurnRate = TurnRate(v.U16(SimOffset::TurnRate)); });
    Skip([&] { s.Latitude = Latitude(v.S32(SimOffset::Latitude)); });
    Skip([&] { s.Longitude = Longitude(v.U32(SimOffset::Longitude)); });
    Skip([&] {
        const bool fs98 = c.SimNumber < c.SimNumberThreshold;
        const double whole = fs98 ? v.U16(SimOffset::Altitude) : v.U32(SimOffset::Altitude);
        const double fraction = fs98 ? 0.0 : v.U32(SimOffset::AltitudeFraction) / 65536 / 65536;
        s.CurrentAltitude = Altitude(whole, fraction, fs98);
    });
    Skip([&] { s.AltimeterReading = v.Tail().Long(SimOffset::IndicatedAltitude); });
    Skip([&] { s.Pitch = Pitch(v.U32(SimOffset::Pitch)); });
    Skip([&] { s.Bank = Angle32(v.U32(SimOffset::Bank)); });
    Skip([&] { s.TrueHeading = Angle32(v.U32(SimOffset::TrueHeading)); });
    Skip([&] { s.Heading = MagneticHeading(s.TrueHeading, s.MagVariation); });
    Skip([&] { s.EngineType = v.B(SimOffset::EngineType); });
}

void DecodeSimAutopilot(const FsView& v, CycleState& s, clsFSUIPC& link)
{
    const auto hold = [&](int16_t& value, uint32_t offset) { Skip([&] { value = Switch16(v.U16(offset)); }); };
    hold(s.SimApNav1Hold, SimOffset::ApNav1Hold);
    hold(s.SimApHeadingHold, SimOffset::ApHeadingHold);
    Skip([&] { s.SimApHeading = ApHeading(v.ApHeadingWord(), link.Factor_APHeading()); });
    hold(s.SimApMaster, SimOffset::ApMaster);
    hold(s.SimApWingLeveller, SimOffset::ApWingLeveller);
    hold(s.SimApAltitudeHold, SimOffset::ApAltitudeHold);
    Skip([&] { s.SimApAltitude = ApAltitude(v.U32(SimOffset::ApAltitude)); });
    hold(s.SimApAttitudeHold, SimOffset::ApAttitudeHold);
    hold(s.SimApAirspeedHold, SimOffset::ApAirspeedHold);
    hold(s.SimApAirspeed, SimOffset::ApAirspeed);
    hold(s.SimApMachHold, SimOffset::ApMachHold);
    Skip([&] { s.SimApMach = ApMach(v.U16(SimOffset::ApMach)); });
    Skip([&] { s.SimApVertSpeed = ApVertSpeed(v.U16(SimOffset::ApVerticalSpeed)); });
    hold(s.SimApGlideslopeHold, SimOffset::ApGlideslopeHold);
    hold(s.SimApLocalizerHold, SimOffset::ApLocalizerHold);
    hold(s.SimApBackCourseHold, SimOffset::ApBackCourseHold);
    hold(s.SimApYawDamper, SimOffset::ApYawDamper);
    hold(s.SimApToGa, SimOffset::ApToGa);
    hold(s.SimApAutoThrottle, SimOffset::ApAutothrottleArm);
}

void DecodeFuel(const FsView& v, CycleState& s)
{
    TankReadings& k = s.Tanks;
    Skip([&] { k.PoundsPerGallon = static_cast<float>(v.U16(SimOffset::FuelWeightPerGallon) / 256); });
    Skip([&] { s.TankSelectorState = v.B(SimOffset::TankSelector); });
    Skip([&] { s.GrossWeight = CLng(v.Tail().D(SimOffset::GrossWeight)); });
    DecodeTanks(
        s, [&v](uint32_t offset) { return v.U32(offset); }, RecordSeparator());
}

void DecodeControls(const FsView& v, CycleState& s, SimConnection& c, bool oldSim)
{
    Skip([&] { s.Elevator = ControlAxis(v.U16(SimOffset::Elevator)); });
    Skip([&] { s.Aileron = ControlAxis(v.U16(SimOffset::Aileron)); });
    Skip([&] { s.Rudder = ControlAxis(v.U16(SimOffset::Rudder)); });
    Skip([&] { s.ElevatorTrim = ControlAxis(v.U16(SimOffset::ElevatorTrim)); });
    Skip([&] { s.AileronTrimDegrees = TrimDegrees(v.Tail().D(SimOffset::AileronTrim)); });
    Skip([&] { s.RudderTrimDegrees = TrimDegrees(v.Tail().D(SimOffset::RudderTrim)); });
    Skip([&] { s.BrakeValues[0] = CInt(v.U16(SimOffset::LeftBrake)); });
    Skip([&] { s.BrakeValues[1] = CInt(v.U16(SimOffset::RightBrake)); });
    Skip([&] { s.ParkingBrake = CLng(v.U16(SimOffset::ParkingBrake)); });
    Skip([&] { s.SpoilerArmState = v.B(SimOffset::SpoilerArm); });
    Skip([&] { s.Spoilers = CInt(v.U16(SimOffset::Spoilers)); });
    if (oldSim) {
        Skip([&] { s.Flaps = Fs98Flaps(v.U16(SimOffset::FlapLever)); });
    } else {
        Skip([&] { s.Flaps = CInt(v.U16(SimOffset::FlapLever)); });
        Skip([&] { c.FlapIncrement = CInt(v.U16(SimOffset::FlapIncrement)); });
        Skip([&] { c.FlapDetentCount = FlapDetentCount(c.FlapIncrement); });
    }
    Skip([&] { s.FlapsLeft = CInt(v.U16(SimOffset::FlapsLeft)); });
    Skip([&] { s.Gear = CInt(v.U16(SimOffset::GearLever)); });
    Skip([&] { s.GearNose = CInt(v.U16(SimOffset::NoseGear)); });
    Skip([&] { s.GearRight = CInt(v.U16(SimOffset::RightGear)); });
    Skip([&] { s.GearLeft = CInt(v.U16(SimOffset::LeftGear)); });
    Skip([&] {
        // Two characters each for hours, minutes and seconds, a blank between
        // them. A blank among the digits would add a word to the record and
        // move every later field, and a simulator without a clock leaves NUL
        // bytes there, which no client can read: anything but a digit goes
        // out as "0".
        constexpr uint32_t clock = SimOffset::ClockText;
        const uint32_t at[] = {clock, clock + 1, 0, clock + 3, clock + 4, 0, clock + 6, clock + 7};
        QByteArray text(8, ' ');
        for (int i = 0; i < 8; ++i) {
            if (at[i] != 0) {
                const uint8_t b = v.B(at[i]);
                text[i] = static_cast<char>(b >= '0' && b <= '9' ? b : '0');
            }
        }
        s.TimeText = text;
    });
    Skip([&] { s.GyroChart = Angle16(v.U16(SimOffset::GyroDrift)); });
}

void DecodeIndicators(const FsView& v, CycleState& s)
{
    for (uint32_t i = 0; i < 18; ++i)
        Skip([&] { s.Indicators[1 + i] = v.Tail().B(SimOffset::Indicators + i); });
    Skip([&] { s.Indicators[19] = v.Tail().B(SimOffset::Indicator19); });
    Skip([&] { s.Indicators[20] = v.Tail().B(SimOffset::Indicator20); });
    Skip([&] { RecordBuild::Indicators(s, RecordSeparator()); });
}

void DecodeReceivers(const FsView& v, CycleState& s)
{
    NavReceiver& nav1 = s.NavReceiverTable.at(1);
    NavReceiver& nav2 = s.NavReceiverTable.at(2);
    Skip([&] { nav1.InnerMarker = v.B(SimOffset::InnerMarker); });
    Skip([&] { nav1.MiddleMarker = v.B(SimOffset::MiddleMarker); });
    Skip([&] { nav1.OuterMarker = v.B(SimOffset::OuterMarker); });
    const auto dme = [&](float& value, uint32_t offset, bool distance) {
        Skip([&] {
            const uint8_t chars[4] = {v.B(offset), v.B(offset + 1), v.B(offset + 2), v.B(offset + 3)};
            float decoded = value;
            if (DmeValue(std::span<const uint8_t, 4>(chars), distance, decoded))
                value = decoded;
        });
    };
    dme(nav1.DmeDistance, SimOffset::Dme1Distance, true);
    dme(nav1.DmeSpeed, SimOffset::Dme1Speed, false);
    dme(nav2.DmeDistance, SimOffset::Dme2Distance, true);
    dme(nav2.DmeSpeed, SimOffset::Dme2Speed, false);
    Skip([&] { nav1.Needle = SignedByte(v.B(SimOffset::Nav1Needle)); });
    Skip([&] { nav1.GsNeedle = SignedByte(v.B(SimOffset::GlideslopeNeedle)); });
    Skip([&] { nav1.BackCourseFlags = v.B(SimOffset::Nav1BackCourseFlags); });
    Skip([&] { nav1.SignalFlag = v.B(SimOffset::Nav1Signal); });
    Skip([&] { nav1.GsActive = v.B(SimOffset::GlideslopeActive); });
    Skip([&] { nav1.Course = CInt(v.U16(SimOffset::Nav1Obs)); });
    Skip([&] { nav1.Radial = Radial(v.U16(SimOffset::Nav1Radial)); });
    Skip([&] { nav2.Needle = SignedByte(v.B(SimOffset::Nav2Needle)); });
    Skip([&] { nav2.BackCourseFlags = v.B(SimOffset::Nav2BackCourseFlags); });
    Skip([&] { nav2.SignalFlag = v.B(SimOffset::Nav2Signal); });
    Skip([&] { nav2.Course = CInt(v.U16(SimOffset::Nav2Obs)); });
    Skip([&] { nav2.Radial = Radial(v.U16(SimOffset::Nav2Radial)); });
    Skip([&] { s.AdfBearing = Angle16(v.U16(SimOffset::AdfBearing)); });
    const auto ident = [&](QByteArray& text, uint32_t start) {
        Skip([&] { text = Ident(v.Tail().IdentBlock().subspan(start - SimOffset::Nav1Ident)); });
    };
    ident(s.Nav1Ident, SimOffset::Nav1Ident);
    ident(s.Nav2Ident, SimOffset::Nav2Ident);
    ident(s.AdfIdent, SimOffset::AdfIdent);
}

void DecodeWeatherAndSwitches(const FsView& v, CycleState& s)
{
    Skip([&] { s.OutsideAirTemp = Temperature(v.U16(SimOffset::OutsideAirTemperature)); });
    Skip([&] { s.WindSpeed = static_cast<float>(v.U16(SimOffset::WindSpeed)); });
    Skip([&] { s.WindDirection = Angle16(v.U16(SimOffset::WindDirection)); });
    Skip([&] { s.SeaLevelPressure = static_cast<float>(v.U16(SimOffset::SeaLevelPressure) / 16); });
    Skip([&] { s.WindTopAltitude = WindTopAltitude(v.U16(SimOffset::WindTopAltitude)); });
    Skip([&] { s.TotalAirTemp = Temperature(v.U16(SimOffset::TotalAirTemperature)); });
    Skip([&] { s.FuelTemperature = FollowTemperature(s.FuelTemperature, s.TotalAirTemp); });
    Skip([&] { s.Autobrake = v.B(SimOffset::Autobrake); });
    Skip([&] { s.CurrentMach = static_cast<float>(v.U16(SimOffset::Mach) / 20480); });
    Skip([&] { s.GpsSwitch = v.B(SimOffset::NavGpsSwitch); });
    Skip([&] { s.BatterySwitch = CInt(v.Tail().Long(SimOffset::BatterySwitch)); });
    Skip([&] { s.AvionicsSwitch = CInt(v.Tail().Long(SimOffset::AvionicsSwitch)); });
    Skip([&] { s.Autofeather = CInt(v.Tail().Long(SimOffset::Autofeather)); });
    Skip([&] { s.PropSync = CInt(v.Tail().Long(SimOffset::PropSync)); });
    // The simulator's flight director switch, flipped in its cockpit or by
    // the server's own write (push item 161), switches the server's flight
    // director when it changes; the switch it starts with is left to the
    // cockpit's, so a simulator that keeps it on does not switch it on.
    Skip([&] {
        const int32_t fd = v.Tail().Long(SimOffset::FlightDirector) != 0 ? 1 : 0;
        if (s.SimFlightDirector >= 0 && fd != s.SimFlightDirector)
            DispatchKept().FlightDirectorFlag = static_cast<int16_t>(fd);
        s.SimFlightDirector = fd;
    });
    for (size_t i = 0; i < std::size(SimOffset::Electrical); ++i)
        Skip([&] { s.Electrical[i] = CSng(v.Tail().D(SimOffset::Electrical[i])); });
}

// Reports a failure of the cycle's last steps; the server goes on.
void ReportCycleFailure(const QString& description)
{
    ServerWindow().SetStatusText(1, QStringLiteral("PollFS ") + description);
}

}  // namespace

namespace modMain {

void RunFsDataCycle(ServerObjects& objects)
{
    objects.FSUIPC().PeekAll();
    DecodeFsDataSet(objects);
}

void DecodeFsDataSet(ServerObjects& objects)
{
    clsFSUIPC& link = objects.FSUIPC();
    CycleState& s = Cycle();
    SimConnection& c = Connection();
    const FsView v(link.ByteBuffer(), link.Tables());
    const QChar separator = RecordSeparator();
    const bool oldSim = c.SimNumber < c.SimNumberThreshold;
    const bool newSim = c.SimNumber > 5;

    // Flight state, then the first group and the suction.
    DecodeFlightState(v, s, c, oldSim);
    const int16_t blocks = RecordBuild::EngineBlockCount(c.SimEngineCount);
    Skip([&] { RecordBuild::First(s, blocks, separator); });
    Skip([&] { s.Suction = CSng(v.Tail().D(SimOffset::Suction)); });

    DecodeSimAutopilot(v, s, link);

    // NAV1's localiser heading and glideslope angle, the engine selection,
    // then one decode and one block per engine.
    Skip([&] { s.NavReceiverTable.at(1).Heading = NavHeading(v.U16(SimOffset::Nav1Heading)); });
    Skip([&] { s.NavReceiverTable.at(1).GlideslopeValue = GlideslopeAngle(v.U16(SimOffset::GlideslopeAngle)); });
    Skip([&] {
        s.EngineSelection = EngineSelection(v.B(SimOffset::EngineSelection), v.B(SimOffset::EngineSelectionHigh));
    });
    for (int e = 1; e <= blocks; ++e) {
        DecodeEngine(v, s, e, oldSim, newSim);
        Skip([&] { RecordBuild::EngineBlock(s, e, separator); });
    }

    DecodeFuel(v, s);
    Skip([&] { s.HeightAboveGround = HeightAboveGround(s.CurrentAltitude, v.U16(SimOffset::GroundAltitude)); });
    DecodeIndicators(v, s);
    DecodeControls(v, s, c, oldSim);
    DecodeReceivers(v, s);
    DecodeWeatherAndSwitches(v, s);

    // The groups of this cycle's values.
    Skip([&] { RecordBuild::Position(s, separator); });
    Skip([&] { RecordBuild::Attitude(s, separator); });
    Skip([&] { RecordBuild::Speeds(s, separator); });
    Skip([&] { RecordBuild::FillRadioList(s); });
    Skip([&] { RecordBuild::Radio(s, oldSim, separator); });
    Skip([&] { RecordBuild::Navigation(s, separator); });
    Skip([&] {
        const int16_t n = SelectedEngine(s.EngineSelection);
        const auto d = static_cast<uint32_t>(SimOffset::EngineStride * (n - 1));
        RecordBuild::FillControlList(s, n, n == 0 ? int16_t{0} : int16_t{v.B(SimOffset::Magnetos + d)},
                                     n == 0 ? int16_t{0} : int16_t{v.B(SimOffset::CarbHeat + d)});
    });
    Skip([&] { RecordBuild::Electrical(s, separator); });
    Skip([&] { RecordBuild::Controls(s, separator); });
    Skip([&] { RecordBuild::FuelSelectors(s, separator); });
    Skip([&] { RecordBuild::FlapsAndGear(s, separator); });
    Skip([&] { RecordBuild::FillApStateList(s); });
    GuidanceFields guidance;
    Skip([&] { guidance = ReadGuidanceFields(objects); });
    Skip([&] { RecordBuild::Autopilot(s, guidance, false, separator); });

    // From here on a failure ends the cycle: the record stays the last
    // complete one, and the server carries on with the next cycle.
    try {
        RecordBuild::TimeGroup(s, separator);
        RecordBuild::Wind(s, separator);
        RecordBuild::Guidance(s, guidance, separator);
        RecordBuild::Switches(s, separator);
        RecordBuild::PanelSwap(s, separator);
        RecordBuild::Singles(s, separator);
        RecordBuild::FlapIncrement(s, separator);
        s.SimDataRecord = RecordBuild::Assemble(s.Pieces, blocks);
        RunSoundStep(blocks, AnyClientUp(), [](auto&& call) { call(); });
    } catch (const ProgramEnded&) {
        throw;
    } catch (const RuntimeError& e) {
        ReportCycleFailure(e.Description());
    } catch (const std::exception& e) {
        ReportCycleFailure(QString::fromLocal8Bit(e.what()));
    }
}

}  // namespace modMain
