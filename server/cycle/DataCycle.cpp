#include "server/cycle/DataCycle.h"
#include <cmath>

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
#include "server/state/KeptTables.h"
#include "server/state/ServerWindow.h"

// The data cycle of FSX, FS2004, Prepar3D and the older simulators. The
// decodes run in the order the record's sources need them; a value read
// before its own decode in the same cycle is the previous cycle's (the fuel
// weight that the engine blocks use, for one).

using namespace CycleDecode;

namespace {

constexpr uint32_t kEngineStride = 0x98;

// Engine e's decodes (e = 1..4), each one unit of the skip rule.
void DecodeEngine(const FsView& v, CycleState& s, int e, bool oldSim, bool newSim)
{
    EngineState& engine = s.EngineStateTable.at(static_cast<size_t>(e));
    const uint32_t d = kEngineStride * static_cast<uint32_t>(e - 1);
    const uint32_t t = 0x100 * static_cast<uint32_t>(e - 1);
    const TailView& tail = v.Tail();
    const auto lo = [&](uint32_t offset) { return v.B(offset + d); };
    const auto hi = [&](uint32_t offset) { return v.B(offset + d + 1); };
    const auto word = [&](uint32_t offset) { return v.U16(offset + d); };
    const auto fraction = [&](uint32_t offset) { return FractionForm(lo(offset), hi(offset)); };

    Skip([&] { engine.Throttle = Throttle(lo(0x088C), hi(0x088C)); });
    Skip([&] { engine.Mixture = CInt(fraction(0x0890)); });
    Skip([&] { engine.MagnetoSwitch = v.B(0x0892 + d); });
    Skip([&] { engine.Combustion = v.B(0x0894 + d); });
    Skip([&] { engine.N2Rpm = static_cast<float>(fraction(0x0896)); });
    Skip([&] {
        if (!oldSim && s.EngineType == 5)
            engine.N1Rpm = CSng(tail.D(0x2010 + t));
        else
            engine.N1Rpm = static_cast<float>(word(0x0898) * 100 / 16384);
    });
    Skip([&] {
        if (newSim)
            engine.Epr = CSng(tail.D(0x2030 + t));
        else
            engine.Epr = static_cast<float>(word(0x08A8) * 16 / 16384);
    });
    Skip([&] { engine.CarbHeat = v.B(0x08B2 + d); });
    Skip([&] { engine.OilTemperature = OilTemperature(lo(0x08B8), hi(0x08B8)); });
    Skip([&] { engine.OilPressure = static_cast<float>((hi(0x08BA) + lo(0x08BA) / 256.0) * 0.55 / 0.64); });
    Skip([&] {
        const uint32_t egtDouble = 0x3B70 - 0xC0 * static_cast<uint32_t>(e - 1);
        if (newSim)
            engine.Egt = RankineToCelsius(tail.D(egtDouble));
        else
            engine.Egt =
                modMain::FahrenheitToCelsius(static_cast<float>((hi(0x08BE) + lo(0x08BE) / 256.0) * 8.6 / 0.64));
    });
    Skip([&] { engine.ManifoldPressure = static_cast<float>((hi(0x08C0) + lo(0x08C0) / 256.0) * 0.1652 / 0.64); });
    Skip([&] { engine.OilQuantity = CInt(fraction(0x08D0)); });
    Skip([&] { engine.Vibration = static_cast<float>(word(0x08D4) * 5 / 16384); });
    Skip([&] { engine.HydraulicPressure = static_cast<float>(word(0x08D8) / 4); });
    Skip([&] { engine.HydraulicQuantity = CInt(word(0x08DC) * 100 / 16384); });
    Skip([&] { engine.Cht = tail.D(0x08E8 + d); });
    Skip([&] { engine.PropRpm = CSng(tail.D(0x2408 + t)); });
    Skip([&] { engine.GeneratorVolts = CSng(tail.D(0x2880 + 0x10 * static_cast<uint32_t>(e - 1))); });
    Skip([&] { engine.GeneratorAmps = CSng(tail.D(0x2888 + 0x10 * static_cast<uint32_t>(e - 1))); });
    Skip([&] {
        if (oldSim)
            engine.Itt = CInt(modMain::FahrenheitToCelsius(static_cast<float>(fraction(0x08F0))));
        else
            engine.Itt = CInt(RankineToCelsius(tail.D(0x2038 + t)));
    });
    Skip([&] {
        if (oldSim)
            engine.Torque = static_cast<float>(IntegerWordForm(lo(0x08F4), hi(0x08F4)) / 16384.0);
        else
            engine.Torque = CSng(tail.D(0x2028 + t));
    });
    Skip([&] { engine.FuelPressure = static_cast<float>(fraction(0x08F8)); });
    Skip([&] { engine.Rotor = static_cast<float>(IntegerWordForm(lo(0x0908), hi(0x0908)) / 16384.0 * 100); });
    Skip([&] {
        if (s.EngineType == 5 && !oldSim)
            engine.FuelFlow = tail.D(0x2060 + t);
        else
            engine.FuelFlow = tail.D(0x0918 + d);
    });
}

void DecodeFlightState(const FsView& v, CycleState& s, SimConnection& c, bool oldSim)
{
    Skip([&] { c.SimEngineCount = RecordBuild::EngineBlockCount(v.B(0x0AEC)); });
    Skip([&] { s.GmtTime = GmtTime(v.B(0x023B), v.B(0x023C)); });
    Skip([&] { s.PauseState = v.B(0x0264); });
    Skip([&] {
        const double seconds = v.F64(0x0310);
        s.SimSeconds = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    });
    Skip([&] { s.AutoCoordination = v.B(0x0278); });
    Skip([&] { s.NavLights = v.B(0x0280); });
    Skip([&] { s.Strobes = v.B(0x0281); });
    Skip([&] { s.LandingLights = v.B(0x028C); });
    Skip([&] { s.PitotHeat = v.B(0x029C); });
    Skip([&] { s.MagVariation = MagVariation(v.U16(0x02A0)); });
    Skip([&] { s.GroundSpeed = GroundSpeed(v.U32(0x02B4)); });
    Skip([&] { s.TrueAirspeed = CInt(v.U32(0x02B8) / 128); });
    Skip([&] {
        s.CurrentIndicatedAirspeed = static_cast<float>(v.U32(0x02BC) / 128);
        if (s.PauseState > 0)
            s.CurrentIndicatedAirspeed = 0;
    });
    Skip([&] { s.BarberPole = static_cast<float>(v.U16(0x02C4) / 128); });
    Skip([&] { s.CurrentVerticalSpeed = VerticalSpeed(v.U16(0x02C8)); });
    Skip([&] { s.AltitudeSet = static_cast<float>(v.U16(0x0330) / 16); });
    Skip([&] { s.Adf = AdfFrequency(v.B(0x034C), v.B(0x034D), v.B(0x0356), v.B(0x0357)); });
    Skip([&] { s.Adf2Frequency = Adf2Frequency(v.B(0x02D4), v.B(0x02D5), v.B(0x02D6), v.B(0x02D7)); });
    Skip([&] { s.Adf2Bearing = Angle16(v.U16(0x02D8)); });
    Skip([&] { s.Adf2Ident = Ident(v.BlockFrom(0x02DC)); });
    Skip([&] { s.Com1 = ComNavFrequency(v.B(0x034E), v.B(0x034F)); });
    Skip([&] { s.Nav1 = ComNavFrequency(v.B(0x0350), v.B(0x0351)); });
    Skip([&] { s.Nav2 = ComNavFrequency(v.B(0x0352), v.B(0x0353)); });
    Skip([&] { s.Transponder = CycleDecode::Transponder(v.B(0x0354), v.B(0x0355)); });
    DecodeStandbys(s, oldSim, [&](uint32_t offset) { return v.B(offset); });
    Skip([&] { s.OnGround = CInt(v.U16(0x0366)); });
    Skip([&] { s.Ball = Ball(v.B(0x036E)); });
    Skip([&] { s.DmeStatus = CInt(v.U16(0x0378)); });
    Skip([&] { s.TurnRate = TurnRate(v.U16(0x037C)); });
    Skip([&] { s.Latitude = Latitude(v.S32(0x0564)); });
    Skip([&] { s.Longitude = Longitude(v.U32(0x056C)); });
    Skip([&] {
        const bool fs98 = c.SimNumber < c.SimNumberThreshold;
        const double whole = fs98 ? v.U16(0x0574) : v.U32(0x0574);
        const double fraction = fs98 ? 0.0 : v.U32(0x0570) / 65536 / 65536;
        s.CurrentAltitude = Altitude(whole, fraction, fs98);
    });
    Skip([&] { s.Pitch = Pitch(v.U32(0x0578)); });
    Skip([&] { s.Bank = Angle32(v.U32(0x057C)); });
    Skip([&] { s.TrueHeading = Angle32(v.U32(0x0580)); });
    Skip([&] { s.Heading = MagneticHeading(s.TrueHeading, s.MagVariation); });
    Skip([&] { s.EngineType = v.B(0x0609); });
}

void DecodeSimAutopilot(const FsView& v, CycleState& s, clsFSUIPC& link)
{
    const auto hold = [&](int16_t& value, uint32_t offset) { Skip([&] { value = Switch16(v.U16(offset)); }); };
    hold(s.SimApNav1Hold, 0x07C4);
    hold(s.SimApHeadingHold, 0x07C8);
    Skip([&] { s.SimApHeading = ApHeading(v.ApHeadingWord(), link.Factor_APHeading()); });
    hold(s.SimApMaster, 0x07BC);
    hold(s.SimApWingLeveller, 0x07C0);
    hold(s.SimApAltitudeHold, 0x07D0);
    Skip([&] { s.SimApAltitude = ApAltitude(v.U32(0x07D4)); });
    hold(s.SimApAttitudeHold, 0x07D8);
    hold(s.SimApAirspeedHold, 0x07DC);
    hold(s.SimApAirspeed, 0x07E2);
    hold(s.SimApMachHold, 0x07E4);
    Skip([&] { s.SimApMach = ApMach(v.U16(0x07E8)); });
    Skip([&] { s.SimApVertSpeed = ApVertSpeed(v.U16(0x07F2)); });
    hold(s.SimApGlideslopeHold, 0x07FC);
    hold(s.SimApLocalizerHold, 0x0800);
    hold(s.SimApBackCourseHold, 0x0804);
    hold(s.SimApYawDamper, 0x0808);
    hold(s.SimApToGa, 0x080C);
    hold(s.SimApAutoThrottle, 0x0810);
}

void DecodeFuel(const FsView& v, CycleState& s)
{
    TankReadings& k = s.Tanks;
    Skip([&] { k.PoundsPerGallon = static_cast<float>(v.U16(0x0AF4) / 256); });
    Skip([&] { s.TankSelectorState = v.B(0x0AF8); });
    Skip([&] { s.GrossWeight = CLng(v.Tail().D(0x30C0)); });
    DecodeTanks(
        s, [&v](uint32_t offset) { return v.U32(offset); }, RecordSeparator());
}

void DecodeControls(const FsView& v, CycleState& s, SimConnection& c, bool oldSim)
{
    Skip([&] { s.Elevator = ControlAxis(v.U16(0x0BB2)); });
    Skip([&] { s.Aileron = ControlAxis(v.U16(0x0BB6)); });
    Skip([&] { s.Rudder = ControlAxis(v.U16(0x0BBA)); });
    Skip([&] { s.ElevatorTrim = ControlAxis(v.U16(0x0BC0)); });
    Skip([&] { s.AileronTrimDegrees = TrimDegrees(v.Tail().D(0x2EB0)); });
    Skip([&] { s.RudderTrimDegrees = TrimDegrees(v.Tail().D(0x2EC0)); });
    Skip([&] { s.BrakeValues[0] = CInt(v.U16(0x0BC4)); });
    Skip([&] { s.BrakeValues[1] = CInt(v.U16(0x0BC6)); });
    Skip([&] { s.ParkingBrake = CLng(v.U16(0x0BC8)); });
    Skip([&] { s.SpoilerArmState = v.B(0x0BCC); });
    Skip([&] { s.Spoilers = CInt(v.U16(0x0BD0)); });
    if (oldSim) {
        Skip([&] { s.Flaps = Fs98Flaps(v.U16(0x0BDC)); });
    } else {
        Skip([&] { s.Flaps = CInt(v.U16(0x0BDC)); });
        Skip([&] { c.FlapIncrement = CInt(v.U16(0x3BFA)); });
        Skip([&] { c.FlapDetentCount = FlapDetentCount(c.FlapIncrement); });
    }
    Skip([&] { s.FlapsLeft = CInt(v.U16(0x0BE0)); });
    Skip([&] { s.Gear = CInt(v.U16(0x0BE8)); });
    Skip([&] { s.GearNose = CInt(v.U16(0x0BEC)); });
    Skip([&] { s.GearRight = CInt(v.U16(0x0BF0)); });
    Skip([&] { s.GearLeft = CInt(v.U16(0x0BF4)); });
    Skip([&] {
        // Two characters each for hours, minutes and seconds, a blank between
        // them. A blank among the digits would add a word to the record and
        // move every later field, and a simulator without a clock leaves NUL
        // bytes there, which no client can read: anything but a digit goes
        // out as "0".
        const uint32_t at[] = {0x0C20, 0x0C21, 0, 0x0C23, 0x0C24, 0, 0x0C26, 0x0C27};
        QByteArray text(8, ' ');
        for (int i = 0; i < 8; ++i) {
            if (at[i] != 0) {
                const uint8_t b = v.B(at[i]);
                text[i] = static_cast<char>(b >= '0' && b <= '9' ? b : '0');
            }
        }
        s.TimeText = text;
    });
    Skip([&] { s.GyroChart = Angle16(v.U16(0x0C3E)); });
}

void DecodeIndicators(const FsView& v, CycleState& s)
{
    for (uint32_t i = 0; i < 18; ++i)
        Skip([&] { s.Indicators[1 + i] = v.Tail().B(0x3BD6 + i); });
    Skip([&] { s.Indicators[19] = v.Tail().B(0x0B71); });
    Skip([&] { s.Indicators[20] = v.Tail().B(0x32F8); });
    Skip([&] { RecordBuild::Indicators(s, RecordSeparator()); });
}

void DecodeReceivers(const FsView& v, CycleState& s)
{
    NavReceiver& nav1 = s.NavReceiverTable.at(1);
    NavReceiver& nav2 = s.NavReceiverTable.at(2);
    Skip([&] { nav1.InnerMarker = v.B(0x0BAC); });
    Skip([&] { nav1.MiddleMarker = v.B(0x0BAE); });
    Skip([&] { nav1.OuterMarker = v.B(0x0BB0); });
    const auto dme = [&](float& value, uint32_t offset, bool distance) {
        Skip([&] {
            const uint8_t chars[4] = {v.B(offset), v.B(offset + 1), v.B(offset + 2), v.B(offset + 3)};
            float decoded = value;
            if (DmeValue(std::span<const uint8_t, 4>(chars), distance, decoded))
                value = decoded;
        });
    };
    dme(nav1.DmeDistance, 0x0C29, true);
    dme(nav1.DmeSpeed, 0x0C2E, false);
    dme(nav2.DmeDistance, 0x0C33, true);
    dme(nav2.DmeSpeed, 0x0C38, false);
    Skip([&] { nav1.Needle = SignedByte(v.B(0x0C48)); });
    Skip([&] { nav1.GsNeedle = SignedByte(v.B(0x0C49)); });
    Skip([&] { nav1.BackCourseFlags = v.B(0x0C4A); });
    Skip([&] { nav1.SignalFlag = v.B(0x0C4B); });
    Skip([&] { nav1.GsActive = v.B(0x0C4C); });
    Skip([&] { nav1.Course = CInt(v.U16(0x0C4E)); });
    Skip([&] { nav1.Radial = Radial(v.U16(0x0C50)); });
    Skip([&] { nav2.Needle = SignedByte(v.B(0x0C59)); });
    Skip([&] { nav2.BackCourseFlags = v.B(0x0C5A); });
    Skip([&] { nav2.SignalFlag = v.B(0x0C5B); });
    Skip([&] { nav2.Course = CInt(v.U16(0x0C5E)); });
    Skip([&] { nav2.Radial = Radial(v.U16(0x0C60)); });
    Skip([&] { s.AdfBearing = Angle16(v.U16(0x0C6A)); });
    const auto ident = [&](QByteArray& text, uint32_t start) {
        Skip([&] { text = Ident(v.Tail().IdentBlock().subspan(start - 0x3000)); });
    };
    ident(s.Nav1Ident, 0x3000);
    ident(s.Nav2Ident, 0x301F);
    ident(s.AdfIdent, 0x303E);
}

void DecodeWeatherAndSwitches(const FsView& v, CycleState& s)
{
    Skip([&] { s.OutsideAirTemp = Temperature(v.U16(0x0E8C)); });
    Skip([&] { s.WindSpeed = static_cast<float>(v.U16(0x0E90)); });
    Skip([&] { s.WindDirection = Angle16(v.U16(0x0E92)); });
    Skip([&] { s.SeaLevelPressure = static_cast<float>(v.U16(0x0EC6) / 16); });
    Skip([&] { s.WindTopAltitude = WindTopAltitude(v.U16(0x0EEE)); });
    Skip([&] { s.TotalAirTemp = Temperature(v.U16(0x11D0)); });
    Skip([&] { s.FuelTemperature = FollowTemperature(s.FuelTemperature, s.TotalAirTemp); });
    Skip([&] { s.Autobrake = v.B(0x3BFB); });
    Skip([&] { s.CurrentMach = static_cast<float>(v.U16(0x11C6) / 20480); });
    Skip([&] { s.GpsSwitch = v.B(0x132C); });
    Skip([&] { s.BatterySwitch = CInt(v.Tail().Long(0x281C)); });
    Skip([&] { s.AvionicsSwitch = CInt(v.Tail().Long(0x2E80)); });
    Skip([&] { s.Autofeather = CInt(v.Tail().Long(0x2E88)); });
    Skip([&] { s.PropSync = CInt(v.Tail().Long(0x2EC8)); });
    const uint32_t electrical[] = {0x2834, 0x2824, 0x282C, 0x2840, 0x2848, 0x2850,
                                   0x2858, 0x2860, 0x2868, 0x2870, 0x2878};
    for (size_t i = 0; i < std::size(electrical); ++i)
        Skip([&] { s.Electrical[i] = CSng(v.Tail().D(electrical[i])); });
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
    Skip([&] { s.Suction = CSng(v.Tail().D(0x0B18)); });

    DecodeSimAutopilot(v, s, link);

    // NAV1's localiser heading and glideslope angle, the engine selection,
    // then one decode and one block per engine.
    Skip([&] { s.NavReceiverTable.at(1).Heading = NavHeading(v.U16(0x0870)); });
    Skip([&] { s.NavReceiverTable.at(1).GlideslopeValue = GlideslopeAngle(v.U16(0x0872)); });
    Skip([&] { s.EngineSelection = EngineSelection(v.B(0x0888), v.B(0x0889)); });
    for (int e = 1; e <= blocks; ++e) {
        DecodeEngine(v, s, e, oldSim, newSim);
        Skip([&] { RecordBuild::EngineBlock(s, e, separator); });
    }

    DecodeFuel(v, s);
    Skip([&] { s.HeightAboveGround = HeightAboveGround(s.CurrentAltitude, v.U16(0x0B4C)); });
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
        const uint32_t d = kEngineStride * static_cast<uint32_t>(n - 1);
        RecordBuild::FillControlList(s, n, n == 0 ? int16_t{0} : int16_t{v.B(0x0892 + d)},
                                     n == 0 ? int16_t{0} : int16_t{v.B(0x08B2 + d)});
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
