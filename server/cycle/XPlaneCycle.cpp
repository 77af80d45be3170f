#include "common/classic/Conversions.h"
#include "common/helpers/modMainHelpers.h"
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
    const uint32_t t = 0x100 * static_cast<uint32_t>(e - 1);
    const TailView& tail = x.Tail();

    const float throttle = static_cast<float>(word(0x088C) * 100 / 16384);
    engine.Throttle = throttle > 100 ? throttle - 400 : throttle;
    engine.Mixture = CInt(word(0x0890) * 100 / 16384);
    engine.MagnetoSwitch = CInt(word(0x0892));
    engine.Combustion = CInt(word(0x0894));
    engine.N2Rpm = static_cast<float>(word(0x0896) * 100 / 16384);
    if (!oldSim && s.EngineType == 5)
        engine.N1Rpm = CSng(tail.D(0x2000 + t));
    else
        engine.N1Rpm = static_cast<float>(word(0x0898) * 100 / 16384);
    engine.Epr = static_cast<float>(word(0x08A0) * 16 / 16384);
    engine.CarbHeat = CInt(word(0x08B2));
    engine.OilTemperature = static_cast<float>(word(0x08B8) * 140 / 16384);
    engine.OilPressure = static_cast<float>(word(0x08BA) * 55 / 16384);
    engine.Egt = modMain::FahrenheitToCelsius(static_cast<float>(word(0x08BE) * 860 / 16384));
    engine.ManifoldPressure = static_cast<float>(word(0x08C0) / 1024);
    engine.OilQuantity = CInt(word(0x08D0) * 100 / 16384);
    // The X-Plane set has no read of the vibration; it keeps its value.
    if (x.Has(0x08D4 + XPlaneValues::kEngineStride * static_cast<uint32_t>(e - 1)))
        engine.Vibration = static_cast<float>(word(0x08D4) * 5 / 16384);
    engine.HydraulicPressure = static_cast<float>(word(0x08D8) / 4);
    engine.HydraulicQuantity = CInt(word(0x08DC) * 100 / 16384);
    engine.Cht = word(0x08E8);
    engine.PropRpm = CSng(tail.D(0x2408 + t));
    engine.GeneratorVolts = CSng(tail.D(0x2880 + 0x10 * static_cast<uint32_t>(e - 1)));
    engine.GeneratorAmps = CSng(tail.D(0x2888 + 0x10 * static_cast<uint32_t>(e - 1)));
    engine.Itt = CInt(modMain::FahrenheitToCelsius(CSng(word(0x08F0) / 0.64)));
    engine.Torque = static_cast<float>(word(0x08F4) / 16384);
    engine.FuelPressure = static_cast<float>(word(0x08F8) / 144);
    engine.Rotor = static_cast<float>(word(0x0908) * 100 / 16384);
    engine.FuelFlow = tail.D(0x0918 + XPlaneValues::kEngineStride * static_cast<uint32_t>(e - 1));
}

void DecodeFlightState(const XView& x, CycleState& s, bool oldSim)
{
    const TailView& tail = x.Tail();
    Skip([&] { s.GmtTime = GmtTime(static_cast<uint8_t>(x.V(0x023B)), static_cast<uint8_t>(x.V(0x023C))); });
    Skip([&] { s.PauseState = CInt(x.V(0x0264)); });
    Skip([&] { s.NavLights = CInt(x.V(0x0280)); });
    Skip([&] { s.Strobes = CInt(x.V(0x0281)); });
    Skip([&] { s.LandingLights = CInt(x.V(0x028C)); });
    Skip([&] { s.PitotHeat = CInt(x.V(0x029C)); });
    Skip([&] { s.MagVariation = static_cast<float>(x.V(0x02A0) * 360 / 65536); });
    Skip([&] { s.GroundSpeed = CInt(x.V(0x02B4) / 65535 * 3600 / 1852); });
    Skip([&] { s.TrueAirspeed = CInt(x.V(0x02B8) / 128); });
    Skip([&] {
        s.CurrentIndicatedAirspeed = static_cast<float>(x.V(0x02BC) / 128);
        if (s.PauseState > 0)
            s.CurrentIndicatedAirspeed = 0;
    });
    Skip([&] { s.BarberPole = static_cast<float>(x.V(0x02C4) / 128); });
    Skip([&] { s.CurrentVerticalSpeed = static_cast<float>(x.V(0x02C8) / 256 * 60 * 3.28084); });
    Skip([&] { s.AltitudeSet = static_cast<float>(x.V(0x0330) / 16); });
    Skip([&] { s.Adf = XPlaneAdfFrequency(HexDigits(CLng(x.V(0x034C))), HexDigits(CLng(x.V(0x0356)))); });
    Skip([&] { s.Adf2Frequency = XPlaneAdfFrequency(HexDigits(CLng(x.V(0x02D4))), HexDigits(CLng(x.V(0x02D6)))); });
    Skip([&] { s.Com1 = static_cast<float>(HexDigits(CLng(x.V(0x034E))) / 100 + 100); });
    Skip([&] { s.Nav1 = static_cast<float>(HexDigits(CLng(x.V(0x0350))) / 100 + 100); });
    Skip([&] { s.Nav2 = static_cast<float>(HexDigits(CLng(x.V(0x0352))) / 100 + 100); });
    Skip([&] { s.Transponder = static_cast<float>(HexDigits(CLng(x.V(0x0354)))); });
    DecodeStandbys(s, oldSim, [&](uint32_t offset) { return tail.B(offset); });
    Skip([&] { s.OnGround = CInt(x.V(0x0366)); });
    Skip([&] { s.Ball = Ball(static_cast<uint8_t>(x.V(0x036E))); });
    Skip([&] { s.DmeStatus = CInt(x.V(0x0378)); });
    Skip([&] { s.TurnRate = static_cast<float>(x.V(0x037C)); });
    Skip([&] { s.Latitude = static_cast<float>((Unsigned32(x.V(0x0560)) / kTwo32 + x.V(0x0564)) / 111130.53125); });
    Skip([&] { s.Longitude = static_cast<float>((Unsigned32(x.V(0x0568)) / kTwo32 + x.V(0x056C)) / kTwo32 * 360); });
    Skip([&] { s.CurrentAltitude = (Unsigned32(x.V(0x0570)) / kTwo32 + x.V(0x0574)) * 3.28275; });
    Skip([&] { s.Pitch = static_cast<float>(-x.V(0x0578) * 360 / kTwo32); });
    Skip([&] { s.Bank = Angle32(Unsigned32(x.V(0x057C))); });
    Skip([&] { s.TrueHeading = Angle32(Unsigned32(x.V(0x0580))); });
    Skip([&] { s.Heading = MagneticHeading(s.TrueHeading, s.MagVariation); });
    Skip([&] { s.EngineType = CInt(x.V(0x0609)); });
}

void DecodeSimAutopilot(const XView& x, CycleState& s, clsFSUIPC& link)
{
    const auto hold = [&](int16_t& value, uint32_t offset) { Skip([&] { value = CInt(x.V(offset)); }); };
    hold(s.SimApNav1Hold, 0x07C4);
    hold(s.SimApHeadingHold, 0x07C8);
    Skip([&] { s.SimApHeading = ApHeading(Unsigned16(x.ApHeading()), link.Factor_APHeading()); });
    hold(s.SimApMaster, 0x07BC);
    hold(s.SimApWingLeveller, 0x07C0);
    hold(s.SimApAltitudeHold, 0x07D0);
    Skip([&] { s.SimApAltitude = CLng(x.V(0x07D4) / 19975.372); });
    hold(s.SimApAttitudeHold, 0x07D8);
    hold(s.SimApAirspeedHold, 0x07DC);
    hold(s.SimApAirspeed, 0x07E2);
    hold(s.SimApMachHold, 0x07E4);
    Skip([&] { s.SimApMach = static_cast<float>(x.V(0x07E8) / 65500); });
    hold(s.SimApVertSpeedHold, 0x07EC);
    Skip([&] { s.SimApVertSpeed = CLng(x.V(0x07F2)); });
    hold(s.SimApRpmHold, 0x07F4);
    Skip([&] { s.SimApRpm = CLng(x.V(0x07FA)); });
    hold(s.SimApGlideslopeHold, 0x07FC);
    hold(s.SimApLocalizerHold, 0x0800);
    hold(s.SimApBackCourseHold, 0x0804);
    hold(s.SimApYawDamper, 0x0808);
    hold(s.SimApToGa, 0x080C);
    hold(s.SimApAutoThrottle, 0x0810);
}

void DecodeFuelAndIndicators(const XView& x, CycleState& s, QChar separator)
{
    TankReadings& k = s.Tanks;
    const TailView& tail = x.Tail();
    Skip([&] {
        const double raw = x.V(0x0AF4);
        k.PoundsPerGallon = static_cast<float>(raw < 1 ? 6.6 : raw / 256);
    });
    Skip([&] { s.TankSelectorState = CInt(x.V(0x0AF8)); });
    Skip([&] { s.GrossWeight = CLng(tail.D(0x30C0)); });
    Skip([&] { s.HeightAboveGround = CLng(s.CurrentAltitude - x.V(0x0B4C) * 3.28084); });
    for (uint32_t i = 0; i < 18; ++i)
        Skip([&] { s.Indicators[1 + i] = tail.B(0x3BD6 + i); });
    Skip([&] { s.Indicators[19] = tail.B(0x0B71); });
    Skip([&] { s.Indicators[20] = tail.B(0x32F8); });
    Skip([&] { RecordBuild::Indicators(s, separator); });
    DecodeTanks(
        s, [&x](uint32_t offset) { return x.V(offset); }, separator);
}

void DecodeControlsAndReceivers(const XView& x, CycleState& s, QChar separator)
{
    NavReceiver& nav1 = s.NavReceiverTable.at(1);
    NavReceiver& nav2 = s.NavReceiverTable.at(2);
    const TailView& tail = x.Tail();
    Skip([&] { nav1.OuterMarker = CInt(x.V(0x0BB0)); });
    Skip([&] { nav1.MiddleMarker = CInt(x.V(0x0BAE)); });
    Skip([&] { nav1.InnerMarker = CInt(x.V(0x0BAC)); });
    Skip([&] { s.AileronTrimDegrees = TrimDegrees(tail.D(0x2EB0)); });
    Skip([&] { s.RudderTrimDegrees = TrimDegrees(tail.D(0x2EC0)); });
    Skip([&] { s.Elevator = CLng(x.V(0x0BB2)); });
    Skip([&] { s.Aileron = CLng(x.V(0x0BB6)); });
    Skip([&] { s.Rudder = CLng(x.V(0x0BBA)); });
    Skip([&] { s.ElevatorTrim = CLng(x.V(0x0BC0)); });
    Skip([&] { s.BrakeValues[0] = CInt(x.V(0x0BC4)); });
    Skip([&] { s.BrakeValues[1] = CInt(x.V(0x0BC6)); });
    Skip([&] { s.ParkingBrake = CLng(x.V(0x0BC8)); });
    Skip([&] { s.SpoilerArmState = CInt(x.V(0x0BCC)); });
    Skip([&] { s.Spoilers = CInt(x.V(0x0BD0)); });
    Skip([&] { s.Flaps = CInt(x.V(0x0BDC)); });
    Skip([&] { s.FlapsLeft = CInt(x.V(0x0BE0)); });
    Skip([&] { s.FlapsRight = CInt(x.V(0x0BE4)); });
    Skip([&] { s.Gear = CInt(x.V(0x0BE8)); });
    Skip([&] { s.GearNose = CInt(x.V(0x0BEC)); });
    Skip([&] { s.GearRight = CInt(x.V(0x0BF0)); });
    Skip([&] { s.GearLeft = CInt(x.V(0x0BF4)); });
    Skip([&] {
        const QTime now = Clock() ? Clock()() : QTime::currentTime();
        s.TimeText = QByteArray::number(now.hour()) + ' ' + QByteArray::number(now.minute()) + ' ' +
                     QByteArray::number(now.second());
    });
    Skip([&] { nav1.Heading = NavHeading(Unsigned16(x.V(0x0870))); });
    Skip([&] { nav1.GlideslopeValue = GlideslopeAngle(Unsigned16(x.V(0x0872))); });
    Skip([&] { s.GyroChart = Angle16(Unsigned16(x.V(0x0C3E))); });
    Skip([&] { nav1.Needle = SignedByte(static_cast<uint8_t>(x.V(0x0C48))); });
    Skip([&] { nav1.GsNeedle = SignedByte(static_cast<uint8_t>(x.V(0x0C49))); });
    Skip([&] { nav1.BackCourseFlags = CInt(x.V(0x0C4A)); });
    Skip([&] { nav1.SignalFlag = CInt(x.V(0x0C4B)); });
    Skip([&] { nav1.GsActive = CInt(x.V(0x0C4C)); });
    Skip([&] { nav1.Course = CInt(x.V(0x0C4E)); });
    Skip([&] { nav1.Radial = Radial(Unsigned16(x.V(0x0C50))); });
    Skip([&] { nav2.Needle = SignedByte(static_cast<uint8_t>(x.V(0x0C59))); });
    Skip([&] { nav2.BackCourseFlags = CInt(x.V(0x0C5A)); });
    Skip([&] { nav2.SignalFlag = CInt(x.V(0x0C5B)); });
    Skip([&] { nav2.Course = CInt(x.V(0x0C5E)); });
    Skip([&] { nav2.Radial = Radial(Unsigned16(x.V(0x0C60))); });
    Skip([&] { s.AdfBearing = Angle16(Unsigned16(x.V(0x0C6A))); });
    Skip([&] { s.Adf2Bearing = Angle16(Unsigned16(x.V(0x02D8))); });
    const auto ident = [&](QByteArray& text, uint32_t start) {
        Skip([&] { text = Ident(tail.IdentBlock().subspan(start - 0x3000)); });
    };
    ident(s.Nav1Ident, 0x3000);
    ident(s.Nav2Ident, 0x301F);
    ident(s.AdfIdent, 0x303E);
    Skip([&] { RecordBuild::Navigation(s, separator); });
}

void DecodeWeather(const XView& x, CycleState& s)
{
    Skip([&] { s.OutsideAirTemp = static_cast<float>(x.V(0x0E8C) / 256); });
    Skip([&] { s.WindSpeed = static_cast<float>(x.V(0x0E90)); });
    Skip([&] { s.WindDirection = Angle16(Unsigned16(x.V(0x0E92))); });
    Skip([&] { s.SeaLevelPressure = static_cast<float>(x.V(0x0F48) / 16); });
    Skip([&] { s.WindTopAltitude = CLng(x.V(0x0F70) * 3.28275); });
    Skip([&] { s.CurrentMach = static_cast<float>(x.V(0x11C6) / 20480); });
    Skip([&] { s.TotalAirTemp = static_cast<float>(x.V(0x11D0) / 256); });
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
    Skip([&] { s.Suction = CSng(x.Tail().D(0x0B18)); });
    DecodeSimAutopilot(x, s, link);

    Skip([&] { s.EngineSelection = CInt(x.V(0x0888)); });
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
    Skip([&] { s.BatterySwitch = CInt(x.Tail().Long(0x281C)); });
    Skip([&] { s.AvionicsSwitch = CInt(x.Tail().Long(0x2E80)); });
    Skip([&] { s.Autofeather = CInt(x.Tail().Long(0x2E88)); });
    Skip([&] { s.PropSync = CInt(x.Tail().Long(0x2EC8)); });
    const uint32_t electrical[] = {0x2834, 0x2824, 0x282C, 0x2840, 0x2848, 0x2850,
                                   0x2858, 0x2860, 0x2868, 0x2870, 0x2878};
    for (size_t i = 0; i < std::size(electrical); ++i)
        Skip([&] { s.Electrical[i] = CSng(x.Tail().D(electrical[i])); });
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
