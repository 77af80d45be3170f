#include "common/classic/Conversions.h"
#include "common/helpers/modMainHelpers.h"
#include "common/simwire/SimOffsets.h"
#include "server/cycle/CycleSounds.h"
#include "server/cycle/CycleSteps.h"
#include "server/cycle/DataCycle.h"
#include "server/cycle/DataSetViews.h"
#include "server/cycle/DecodeRules.h"
#include "server/cycle/GuidanceFields.h"
#include "server/cycle/RecordBuild.h"
#include "server/cycle/RecordSeparator.h"
#include "server/cycle/ServerUtilities.h"
#include "server/guidance/ServerObjects.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/KeptTables.h"

// The data cycle of an X-Plane link. Its reads are single typed values, the
// 16- and 32-bit ones signed, so angles that the simulator keeps as a
// fraction of a full circle are taken back to 0..360 and the vertical speed
// to feet per minute: every field reaches the clients in the form the FS
// cycle gives it. Every statement fails on its own and the cycle goes on.

using namespace CycleDecode;

namespace {

constexpr double kTwo32 = 4294967296.0;

std::function<QTime()>& Clock()
{
    static std::function<QTime()> clock;
    return clock;
}

// One engine's entry of the engine table. A failing step ends the engine's
// decode: the fields before it are this cycle's, the later ones keep theirs.
void DecodeXPlaneEngine(const XView& x, CycleState& s, int e, bool oldSim)
{
    EngineState& engine = s.EngineStateTable.at(static_cast<size_t>(e));
    const auto word = [&](uint32_t offset) { return x.Engine(e, offset); };
    const auto t = static_cast<uint32_t>(SimOffset::TurbineStride * (e - 1));
    const TailView& tail = x.Tail();

    const float throttle = static_cast<float>(word(SimOffset::Throttle) * 100 / 16384);
    engine.Throttle = throttle > 100 ? throttle - 400 : throttle;
    engine.Mixture = CInt(word(SimOffset::Mixture) * 100 / 16384);
    engine.MagnetoSwitch = CInt(word(SimOffset::Magnetos));
    engine.Combustion = CInt(word(SimOffset::Combustion));
    engine.N2Rpm = static_cast<float>(word(SimOffset::N2) * 100 / 16384);
    if (!oldSim && s.EngineType == 5)
        engine.N1Rpm = CSng(tail.D(SimOffset::TurbineN1 + t));
    else
        engine.N1Rpm = static_cast<float>(word(SimOffset::N1) * 100 / 16384);
    engine.Epr = static_cast<float>(word(SimOffset::XPlaneEprWord) * 16 / 16384);
    engine.CarbHeat = CInt(word(SimOffset::CarbHeat));
    engine.OilTemperature = static_cast<float>(word(SimOffset::OilTemperature) * 140 / 16384);
    engine.OilPressure = static_cast<float>(word(SimOffset::OilPressure) * 55 / 16384);
    engine.Egt = modMain::FahrenheitToCelsius(static_cast<float>(word(SimOffset::EgtWord) * 860 / 16384));
    engine.ManifoldPressure = static_cast<float>(word(SimOffset::ManifoldPressure) / 1024);
    engine.OilQuantity = CInt(word(SimOffset::OilQuantity) * 100 / 16384);
    // The X-Plane set has no read of the vibration; it keeps its value.
    if (x.Has(SimOffset::EngineOffset(SimOffset::Vibration, e)))
        engine.Vibration = static_cast<float>(word(SimOffset::Vibration) * 5 / 16384);
    engine.HydraulicPressure = static_cast<float>(word(SimOffset::HydraulicPressure) / 4);
    engine.HydraulicQuantity = CInt(word(SimOffset::HydraulicQuantity) * 100 / 16384);
    engine.Cht = word(SimOffset::Cht);
    engine.PropRpm = CSng(tail.D(SimOffset::PropellerRpm + t));
    engine.GeneratorVolts =
        CSng(tail.D(SimOffset::EngineOffset(SimOffset::GeneratorVolts, e, SimOffset::GeneratorStride)));
    engine.GeneratorAmps =
        CSng(tail.D(SimOffset::EngineOffset(SimOffset::GeneratorAmps, e, SimOffset::GeneratorStride)));
    engine.Itt = CInt(modMain::FahrenheitToCelsius(CSng(word(SimOffset::IttWord) / 0.64)));
    engine.Torque = static_cast<float>(word(SimOffset::TorqueWord) / 16384);
    engine.FuelPressure = static_cast<float>(word(SimOffset::FuelPressure) / 144);
    engine.Rotor = static_cast<float>(word(SimOffset::Rotor) * 100 / 16384);
    engine.FuelFlow = tail.D(SimOffset::EngineOffset(SimOffset::FuelFlow, e));
}

void DecodeFlightState(const XView& x, CycleState& s, bool oldSim)
{
    const TailView& tail = x.Tail();
    Skip([&] {
        s.GmtTime =
            GmtTime(static_cast<uint8_t>(x.V(SimOffset::GmtHour)), static_cast<uint8_t>(x.V(SimOffset::GmtMinute)));
    });
    Skip([&] { s.PauseState = CInt(x.V(SimOffset::Pause)); });
    Skip([&] { s.NavLights = CInt(x.V(SimOffset::NavLights)); });
    Skip([&] { s.Strobes = CInt(x.V(SimOffset::Strobes)); });
    Skip([&] { s.LandingLights = CInt(x.V(SimOffset::LandingLights)); });
    Skip([&] { s.PitotHeat = CInt(x.V(SimOffset::PitotHeat)); });
    Skip([&] { s.MagVariation = static_cast<float>(x.V(SimOffset::MagVariation) * 360 / 65536); });
    Skip([&] { s.GroundSpeed = CInt(x.V(SimOffset::GroundSpeed) / 65535 * 3600 / 1852); });
    Skip([&] { s.TrueAirspeed = CInt(x.V(SimOffset::TrueAirspeed) / 128); });
    Skip([&] {
        s.CurrentIndicatedAirspeed = static_cast<float>(x.V(SimOffset::IndicatedAirspeed) / 128);
        if (s.PauseState > 0)
            s.CurrentIndicatedAirspeed = 0;
    });
    Skip([&] { s.BarberPole = static_cast<float>(x.V(SimOffset::BarberPole) / 128); });
    Skip([&] { s.CurrentVerticalSpeed = static_cast<float>(x.V(SimOffset::VerticalSpeed) / 256 * 60 * 3.28084); });
    Skip([&] { s.AltitudeSet = static_cast<float>(x.V(SimOffset::AltimeterSetting) / 16); });
    Skip([&] {
        s.Adf = XPlaneAdfFrequency(HexDigits(CLng(x.V(SimOffset::AdfFrequency))),
                                   HexDigits(CLng(x.V(SimOffset::AdfExtended))));
    });
    Skip([&] {
        s.Adf2Frequency = XPlaneAdfFrequency(HexDigits(CLng(x.V(SimOffset::Adf2Frequency))),
                                             HexDigits(CLng(x.V(SimOffset::Adf2Extended))));
    });
    Skip([&] { s.Com1 = static_cast<float>(HexDigits(CLng(x.V(SimOffset::Com1))) / 100 + 100); });
    Skip([&] { s.Nav1 = static_cast<float>(HexDigits(CLng(x.V(SimOffset::Nav1))) / 100 + 100); });
    Skip([&] { s.Nav2 = static_cast<float>(HexDigits(CLng(x.V(SimOffset::Nav2))) / 100 + 100); });
    Skip([&] { s.Transponder = static_cast<float>(HexDigits(CLng(x.V(SimOffset::Transponder)))); });
    DecodeStandbys(s, oldSim, [&](uint32_t offset) { return tail.B(offset); });
    Skip([&] { s.OnGround = CInt(x.V(SimOffset::OnGround)); });
    Skip([&] { s.Ball = Ball(static_cast<uint8_t>(x.V(SimOffset::Ball))); });
    Skip([&] { s.DmeStatus = CInt(x.V(SimOffset::DmeSelector)); });
    Skip([&] { s.TurnRate = static_cast<float>(x.V(SimOffset::TurnRate)); });
    Skip([&] {
        s.Latitude = static_cast<float>((Unsigned32(x.V(SimOffset::LatitudeLow)) / kTwo32 + x.V(SimOffset::Latitude)) /
                                        111130.53125);
    });
    Skip([&] {
        s.Longitude = static_cast<float>(
            (Unsigned32(x.V(SimOffset::LongitudeLow)) / kTwo32 + x.V(SimOffset::Longitude)) / kTwo32 * 360);
    });
    Skip([&] {
        s.CurrentAltitude =
            (Unsigned32(x.V(SimOffset::AltitudeFraction)) / kTwo32 + x.V(SimOffset::Altitude)) * 3.28275;
    });
    Skip([&] { s.AltimeterReading = x.Tail().Long(SimOffset::IndicatedAltitude); });
    Skip([&] { s.Pitch = static_cast<float>(-x.V(SimOffset::Pitch) * 360 / kTwo32); });
    Skip([&] { s.Bank = Angle32(Unsigned32(x.V(SimOffset::Bank))); });
    Skip([&] { s.TrueHeading = Angle32(Unsigned32(x.V(SimOffset::TrueHeading))); });
    Skip([&] { s.Heading = MagneticHeading(s.TrueHeading, s.MagVariation); });
    Skip([&] { s.EngineType = CInt(x.V(SimOffset::EngineType)); });
}

void DecodeSimAutopilot(const XView& x, CycleState& s, clsFSUIPC& link)
{
    const auto hold = [&](int16_t& value, uint32_t offset) { Skip([&] { value = CInt(x.V(offset)); }); };
    hold(s.SimApNav1Hold, SimOffset::ApNav1Hold);
    hold(s.SimApHeadingHold, SimOffset::ApHeadingHold);
    Skip([&] { s.SimApHeading = ApHeading(Unsigned16(x.ApHeading()), link.Factor_APHeading()); });
    hold(s.SimApMaster, SimOffset::ApMaster);
    hold(s.SimApWingLeveller, SimOffset::ApWingLeveller);
    hold(s.SimApAltitudeHold, SimOffset::ApAltitudeHold);
    Skip([&] { s.SimApAltitude = CLng(x.V(SimOffset::ApAltitude) / 19975.372); });
    hold(s.SimApAttitudeHold, SimOffset::ApAttitudeHold);
    hold(s.SimApAirspeedHold, SimOffset::ApAirspeedHold);
    hold(s.SimApAirspeed, SimOffset::ApAirspeed);
    hold(s.SimApMachHold, SimOffset::ApMachHold);
    Skip([&] { s.SimApMach = static_cast<float>(x.V(SimOffset::ApMach) / 65500); });
    hold(s.SimApVertSpeedHold, SimOffset::ApVerticalSpeedHold);
    Skip([&] { s.SimApVertSpeed = CLng(x.V(SimOffset::ApVerticalSpeed)); });
    hold(s.SimApRpmHold, SimOffset::ApRpmHold);
    Skip([&] { s.SimApRpm = CLng(x.V(SimOffset::ApRpm)); });
    hold(s.SimApGlideslopeHold, SimOffset::ApGlideslopeHold);
    hold(s.SimApLocalizerHold, SimOffset::ApLocalizerHold);
    hold(s.SimApBackCourseHold, SimOffset::ApBackCourseHold);
    hold(s.SimApYawDamper, SimOffset::ApYawDamper);
    hold(s.SimApToGa, SimOffset::ApToGa);
    hold(s.SimApAutoThrottle, SimOffset::ApAutothrottleArm);
}

void DecodeFuelAndIndicators(const XView& x, CycleState& s, QChar separator)
{
    TankReadings& k = s.Tanks;
    const TailView& tail = x.Tail();
    Skip([&] {
        const double raw = x.V(SimOffset::FuelWeightPerGallon);
        k.PoundsPerGallon = static_cast<float>(raw < 1 ? 6.6 : raw / 256);
    });
    Skip([&] { s.TankSelectorState = CInt(x.V(SimOffset::TankSelector)); });
    Skip([&] { s.GrossWeight = CLng(tail.D(SimOffset::GrossWeight)); });
    Skip([&] { s.HeightAboveGround = CLng(s.CurrentAltitude - x.V(SimOffset::GroundAltitude) * 3.28084); });
    for (uint32_t i = 0; i < 18; ++i)
        Skip([&] { s.Indicators[1 + i] = tail.B(SimOffset::Indicators + i); });
    Skip([&] { s.Indicators[19] = tail.B(SimOffset::Indicator19); });
    Skip([&] { s.Indicators[20] = tail.B(SimOffset::Indicator20); });
    Skip([&] { RecordBuild::Indicators(s, separator); });
    DecodeTanks(
        s, [&x](uint32_t offset) { return x.V(offset); }, separator);
}

void DecodeControlsAndReceivers(const XView& x, CycleState& s, QChar separator)
{
    NavReceiver& nav1 = s.NavReceiverTable.at(1);
    NavReceiver& nav2 = s.NavReceiverTable.at(2);
    const TailView& tail = x.Tail();
    Skip([&] { nav1.OuterMarker = CInt(x.V(SimOffset::OuterMarker)); });
    Skip([&] { nav1.MiddleMarker = CInt(x.V(SimOffset::MiddleMarker)); });
    Skip([&] { nav1.InnerMarker = CInt(x.V(SimOffset::InnerMarker)); });
    Skip([&] { s.AileronTrimDegrees = TrimDegrees(tail.D(SimOffset::AileronTrim)); });
    Skip([&] { s.RudderTrimDegrees = TrimDegrees(tail.D(SimOffset::RudderTrim)); });
    Skip([&] { s.Elevator = CLng(x.V(SimOffset::Elevator)); });
    Skip([&] { s.Aileron = CLng(x.V(SimOffset::Aileron)); });
    Skip([&] { s.Rudder = CLng(x.V(SimOffset::Rudder)); });
    Skip([&] { s.ElevatorTrim = CLng(x.V(SimOffset::ElevatorTrim)); });
    Skip([&] { s.BrakeValues[0] = CInt(x.V(SimOffset::LeftBrake)); });
    Skip([&] { s.BrakeValues[1] = CInt(x.V(SimOffset::RightBrake)); });
    Skip([&] { s.ParkingBrake = CLng(x.V(SimOffset::ParkingBrake)); });
    Skip([&] { s.SpoilerArmState = CInt(x.V(SimOffset::SpoilerArm)); });
    Skip([&] { s.Spoilers = CInt(x.V(SimOffset::Spoilers)); });
    Skip([&] { s.Flaps = CInt(x.V(SimOffset::FlapLever)); });
    Skip([&] { s.FlapsLeft = CInt(x.V(SimOffset::FlapsLeft)); });
    Skip([&] { s.FlapsRight = CInt(x.V(SimOffset::FlapsRight)); });
    Skip([&] { s.Gear = CInt(x.V(SimOffset::GearLever)); });
    Skip([&] { s.GearNose = CInt(x.V(SimOffset::NoseGear)); });
    Skip([&] { s.GearRight = CInt(x.V(SimOffset::RightGear)); });
    Skip([&] { s.GearLeft = CInt(x.V(SimOffset::LeftGear)); });
    Skip([&] {
        const QTime now = Clock() ? Clock()() : QTime::currentTime();
        s.TimeText = QByteArray::number(now.hour()) + ' ' + QByteArray::number(now.minute()) + ' ' +
                     QByteArray::number(now.second());
    });
    Skip([&] { nav1.Heading = NavHeading(Unsigned16(x.V(SimOffset::Nav1Heading))); });
    Skip([&] { nav1.GlideslopeValue = GlideslopeAngle(Unsigned16(x.V(SimOffset::GlideslopeAngle))); });
    Skip([&] { s.GyroChart = Angle16(Unsigned16(x.V(SimOffset::GyroDrift))); });
    Skip([&] { nav1.Needle = SignedByte(static_cast<uint8_t>(x.V(SimOffset::Nav1Needle))); });
    Skip([&] { nav1.GsNeedle = SignedByte(static_cast<uint8_t>(x.V(SimOffset::GlideslopeNeedle))); });
    Skip([&] { nav1.BackCourseFlags = CInt(x.V(SimOffset::Nav1BackCourseFlags)); });
    Skip([&] { nav1.SignalFlag = CInt(x.V(SimOffset::Nav1Signal)); });
    Skip([&] { nav1.GsActive = CInt(x.V(SimOffset::GlideslopeActive)); });
    Skip([&] { nav1.Course = CInt(x.V(SimOffset::Nav1Obs)); });
    Skip([&] { nav1.Radial = Radial(Unsigned16(x.V(SimOffset::Nav1Radial))); });
    Skip([&] { nav2.Needle = SignedByte(static_cast<uint8_t>(x.V(SimOffset::Nav2Needle))); });
    Skip([&] { nav2.BackCourseFlags = CInt(x.V(SimOffset::Nav2BackCourseFlags)); });
    Skip([&] { nav2.SignalFlag = CInt(x.V(SimOffset::Nav2Signal)); });
    Skip([&] { nav2.Course = CInt(x.V(SimOffset::Nav2Obs)); });
    Skip([&] { nav2.Radial = Radial(Unsigned16(x.V(SimOffset::Nav2Radial))); });
    Skip([&] { s.AdfBearing = Angle16(Unsigned16(x.V(SimOffset::AdfBearing))); });
    Skip([&] { s.Adf2Bearing = Angle16(Unsigned16(x.V(SimOffset::Adf2Bearing))); });
    const auto ident = [&](QByteArray& text, uint32_t start) {
        Skip([&] { text = Ident(tail.IdentBlock().subspan(start - SimOffset::Nav1Ident)); });
    };
    ident(s.Nav1Ident, SimOffset::Nav1Ident);
    ident(s.Nav2Ident, SimOffset::Nav2Ident);
    ident(s.AdfIdent, SimOffset::AdfIdent);
    Skip([&] { RecordBuild::Navigation(s, separator); });
}

void DecodeWeather(const XView& x, CycleState& s)
{
    Skip([&] { s.OutsideAirTemp = static_cast<float>(x.V(SimOffset::OutsideAirTemperature) / 256); });
    Skip([&] { s.WindSpeed = static_cast<float>(x.V(SimOffset::WindSpeed)); });
    Skip([&] { s.WindDirection = Angle16(Unsigned16(x.V(SimOffset::WindDirection))); });
    Skip([&] { s.SeaLevelPressure = static_cast<float>(x.V(SimOffset::XPlaneSeaLevelPressure) / 16); });
    Skip([&] { s.WindTopAltitude = CLng(x.V(SimOffset::XPlaneWindTopAltitude) * 3.28275); });
    Skip([&] { s.CurrentMach = static_cast<float>(x.V(SimOffset::Mach) / 20480); });
    Skip([&] { s.TotalAirTemp = static_cast<float>(x.V(SimOffset::TotalAirTemperature) / 256); });
}

}  // namespace

namespace modMain {

void SetCycleClock(std::function<QTime()> clock) { Clock() = std::move(clock); }

void RunXPlaneDataCycle(ServerObjects& objects)
{
    objects.FSUIPC().PeekAllXPlane();
    DecodeXPlaneDataSet(objects);
}

void DecodeXPlaneDataSet(ServerObjects& objects)
{
    clsFSUIPC& link = objects.FSUIPC();
    CycleState& s = Cycle();
    SimConnection& c = Connection();
    const XView x(link.XPlaneTable(), link.Tables());
    const QChar separator = RecordSeparator();
    const bool oldSim = c.SimNumber < c.SimNumberThreshold;

    // The engine count is the one the connection read; the record and the
    // rest of the server see it within 1..4.
    Skip([&] { c.SimEngineCount = RecordBuild::EngineBlockCount(c.SimEngineCount); });
    const int16_t blocks = RecordBuild::EngineBlockCount(c.SimEngineCount);

    DecodeFlightState(x, s, oldSim);
    Skip([&] { RecordBuild::First(s, blocks, separator); });
    Skip([&] { s.Suction = CSng(x.Tail().D(SimOffset::Suction)); });
    DecodeSimAutopilot(x, s, link);

    Skip([&] { s.EngineSelection = CInt(x.V(SimOffset::EngineSelection)); });
    for (int e = 1; e <= 4; ++e)
        Skip([&] { DecodeXPlaneEngine(x, s, e, oldSim); });
    for (int e = 1; e <= blocks; ++e)
        Skip([&] { RecordBuild::EngineBlock(s, e, separator); });

    DecodeFuelAndIndicators(x, s, separator);
    DecodeControlsAndReceivers(x, s, separator);
    DecodeWeather(x, s);

    Skip([&] { RecordBuild::Position(s, separator); });
    Skip([&] { RecordBuild::Attitude(s, separator); });
    Skip([&] { RecordBuild::Speeds(s, separator); });
    Skip([&] { RecordBuild::FillRadioList(s); });
    Skip([&] { RecordBuild::Radio(s, oldSim, separator); });
    Skip([&] { s.FuelTemperature = FollowTemperature(s.FuelTemperature, s.TotalAirTemp); });
    Skip([&] {
        const int16_t n = SelectedEngine(s.EngineSelection);
        const EngineState& selected = s.EngineStateTable.at(static_cast<size_t>(n));
        RecordBuild::FillControlList(s, n, n == 0 ? int16_t{0} : selected.MagnetoSwitch,
                                     n == 0 ? int16_t{0} : selected.CarbHeat);
    });
    Skip([&] { s.BatterySwitch = CInt(x.Tail().Long(SimOffset::BatterySwitch)); });
    Skip([&] { s.AvionicsSwitch = CInt(x.Tail().Long(SimOffset::AvionicsSwitch)); });
    Skip([&] { s.Autofeather = CInt(x.Tail().Long(SimOffset::Autofeather)); });
    Skip([&] { s.PropSync = CInt(x.Tail().Long(SimOffset::PropSync)); });
    for (size_t i = 0; i < std::size(SimOffset::Electrical); ++i)
        Skip([&] { s.Electrical[i] = CSng(x.Tail().D(SimOffset::Electrical[i])); });
    Skip([&] { RecordBuild::Electrical(s, separator); });
    Skip([&] { RecordBuild::Controls(s, separator); });
    Skip([&] { RecordBuild::FuelSelectors(s, separator); });
    Skip([&] { RecordBuild::FlapsAndGear(s, separator); });
    Skip([&] { RecordBuild::FillApStateList(s); });
    GuidanceFields guidance;
    Skip([&] { guidance = ReadGuidanceFields(objects); });
    Skip([&] { RecordBuild::Autopilot(s, guidance, true, separator); });
    Skip([&] { RecordBuild::TimeGroup(s, separator); });
    Skip([&] { RecordBuild::Wind(s, separator); });
    Skip([&] { RecordBuild::Guidance(s, guidance, separator); });
    Skip([&] { RecordBuild::Switches(s, separator); });
    Skip([&] { RecordBuild::PanelSwap(s, separator); });
    Skip([&] { RecordBuild::Singles(s, separator); });
    Skip([&] { RecordBuild::FlapIncrement(s, separator); });
    Skip([&] { s.SimDataRecord = RecordBuild::Assemble(s.Pieces, blocks); });

    RunSoundStep(blocks, AnyClientUp(), [](auto&& call) { Skip(call); });
}

}  // namespace modMain
