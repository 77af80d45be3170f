#include "server/cycle/RecordBuild.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/classic/Conversions.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"
#include "common/link/RecordWords.h"
#include "server/cycle/DecodeRules.h"
#include "server/cycle/GuidanceFields.h"
#include "server/guidance/ServerObjects.h"
#include "server/state/DispatchKept.h"

namespace RecordBuild {

using Link::RecordField;
using Link::RecordWords;

namespace {

// The words from `first` to `last` of one group, both included.
constexpr int FieldCount(RecordField first, RecordField last)
{
    return static_cast<int>(last) - static_cast<int>(first) + 1;
}

// Writes a group into a scratch text and swaps it in once it is complete, so
// a failure part-way leaves the group of the last cycle in place. The texts
// trade buffers, which soon all have room for any group.
template <typename Write>
void Build(std::string& piece, QChar separator, Write&& write)
{
    static std::string scratch;
    scratch.clear();
    RecordWords words(scratch, separator);
    write(words);
    piece.swap(scratch);
}

QByteArray Trimmed(const QByteArray& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == ' ')
        ++first;
    while (last > first && text[last - 1] == ' ')
        --last;
    return text.mid(first, last - first);
}

}  // namespace

int16_t EngineBlockCount(int32_t engineCount)
{
    return static_cast<int16_t>(std::clamp(engineCount, 1, Link::kMaxEngineBlocks));
}

void First(CycleState& s, int16_t engineCount, QChar separator)
{
    Build(s.Pieces.First, separator, [&](RecordWords& w) {
        w.Integer(engineCount);
        w.Integer(s.EngineType);
    });
}

void Position(CycleState& s, QChar separator)
{
    Build(s.Pieces.Position, separator, [&](RecordWords& w) {
        w.Single(s.Latitude);
        w.Single(s.Longitude);
        w.Double(s.CurrentAltitude);
        w.Integer(s.HeightAboveGround);
        w.Single(s.MagVariation);
        w.Integer(s.OnGround);
    });
}

void Attitude(CycleState& s, QChar separator)
{
    Build(s.Pieces.Attitude, separator, [&](RecordWords& w) {
        w.Single(s.Pitch);
        w.Single(s.Bank);
        w.Single(s.Heading);
        w.Single(s.Ball);
    });
}

void Speeds(CycleState& s, QChar separator)
{
    Build(s.Pieces.Speeds, separator, [&](RecordWords& w) {
        w.Integer(s.GroundSpeed);
        w.Integer(s.TrueAirspeed);
        w.Single(s.CurrentIndicatedAirspeed);
        w.Single(s.BarberPole);
        w.Single(s.CurrentVerticalSpeed);
        w.Single(s.TurnRate);
    });
}

void Navigation(CycleState& s, QChar separator)
{
    const NavReceiver& nav1 = s.NavReceiverTable.at(1);
    const NavReceiver& nav2 = s.NavReceiverTable.at(2);
    const float nav1Heading = CSng(static_cast<double>(nav1.Heading) - s.MagVariation);
    Build(s.Pieces.Navigation, separator, [&](RecordWords& w) {
        w.Integer(nav1.GsActive);
        w.Integer(nav1.SignalFlag);
        w.Integer(nav1.Needle);
        w.Integer(nav1.Radial);
        w.Integer(nav1.GsNeedle);
        w.Single(nav1Heading);
        w.Integer(nav2.BackCourseFlags);
        w.Integer(nav2.SignalFlag);
        w.Integer(nav2.Needle);
        w.Integer(nav2.Radial);
        w.Integer(nav1.OuterMarker);
        w.Integer(nav1.MiddleMarker);
        w.Integer(nav1.InnerMarker);
        w.Single(nav1.DmeDistance);
        w.Single(nav1.DmeSpeed);
        w.Single(nav2.DmeDistance);
        w.Single(nav2.DmeSpeed);
        w.Single(s.AdfBearing);
    });
}

void Fuel(CycleState& s, QChar separator)
{
    const TankReadings& t = s.Tanks;
    Build(s.Pieces.Fuel, separator, [&](RecordWords& w) {
        w.Single(t.LeftAuxLevel);
        w.Single(t.RightAuxLevel);
        w.Single(t.LeftMainLevel);
        w.Single(t.RightMainLevel);
        w.Single(t.CentreLevel);
        w.Single(s.FuelOnBoard);
        w.Single(static_cast<float>(t.PoundsPerGallon));
    });
}

void EngineBlock(CycleState& s, int engine, QChar separator)
{
    const EngineState& e = s.EngineStateTable.at(static_cast<size_t>(engine));
    const float fuelUsed = CSng(s.Tanks.PoundsPerGallon * s.FuelUsed.at(static_cast<size_t>(engine)));
    Build(s.Pieces.EngineBlocks.at(static_cast<size_t>(engine)), separator, [&](RecordWords& w) {
        w.Single(e.Epr);
        w.Single(e.N1Rpm);
        w.Single(e.N2Rpm);
        w.Single(e.ManifoldPressure);
        w.Single(e.OilPressure);
        w.Single(e.OilTemperature);
        w.Single(e.Egt);
        w.Double(e.FuelFlow);
        w.Double(e.Cht);
        w.Integer(e.Itt);
        w.Single(e.PropRpm);
        w.Single(e.Torque);
        w.Integer(e.OilQuantity);
        w.Single(e.Vibration);
        w.Single(e.HydraulicPressure);
        w.Integer(e.HydraulicQuantity);
        w.Single(e.FuelPressure);
        w.Integer(e.CarbHeat);
        w.Integer(e.MagnetoSwitch);
        w.Single(e.Throttle);
        w.Single(fuelUsed);
        w.Single(e.Rotor);
        w.Integer(e.Mixture);
        w.Single(e.GeneratorVolts);
        w.Single(e.GeneratorAmps);
        w.Zeros(FieldCount(RecordField::EngineReserved1, RecordField::EngineReserved7));
        w.Single(e.N1Target);
        w.Single(e.EprTarget);
    });
}

void FillRadioList(CycleState& s)
{
    auto& r = s.RadioValues;
    r[0] = s.Adf2Frequency;
    r[1] = s.Com1;
    r[2] = s.Nav1;
    r[3] = s.Nav2;
    r[4] = s.Adf;
    r[5] = s.Transponder;
    r[6] = s.NavReceiverTable.at(1).Course;
    r[7] = s.NavReceiverTable.at(2).Course;
    r[8] = s.Com2;
    r[9] = s.DmeStatus;
    r[13] = s.Com1Standby;
    r[14] = s.Com2Standby;
    r[15] = s.Nav1Standby;
    r[16] = s.Nav2Standby;
    DispatchKeptValues& kept = DispatchKept();
    kept.Nav1Reading = s.Nav1;
    kept.Nav2Reading = s.Nav2;
    kept.Nav1StandbyReading = s.Nav1Standby;
    kept.Nav2StandbyReading = s.Nav2Standby;
}

void Radio(CycleState& s, bool oldSimulator, QChar separator)
{
    Build(s.Pieces.Radio, separator, [&](RecordWords& w) {
        for (size_t i = 1; i <= 12; ++i)
            w.Single(s.RadioValues[i]);
        if (oldSimulator) {
            for (size_t i = 1; i <= 5; ++i)
                w.Single(s.StandbyValues[i]);
        } else {
            for (size_t i = 13; i <= 16; ++i)
                w.Single(s.RadioValues[i]);
            w.Single(s.StandbyValues[5]);
        }
        w.Text(s.Nav1Ident);
        w.Text(s.Nav2Ident);
        w.Text(s.AdfIdent);
    });
}

void FillControlList(CycleState& s, int16_t selectedEngine, int16_t selectedMagneto, int16_t selectedCarbHeat)
{
    auto& c = s.ControlValues;
    c[4] = selectedEngine;
    c[1] = s.Flaps;
    c[2] = s.Spoilers;
    c[3] = selectedMagneto;
    c[5] = s.LandingLights;
    c[6] = s.Strobes;
    c[7] = s.Gear;
    c[8] = s.TankSelectorState;
    c[9] = s.ParkingBrake != 0 ? 1.0f : 0.0f;
    c[10] = s.PitotHeat;
    c[11] = selectedCarbHeat;
    c[12] = s.TotalAirTemp;
    c[13] = static_cast<float>(s.ElevatorTrim);
    c[14] = s.AltitudeSet;
    c[15] = CycleDecode::RecordPressure(s.AltitudeSet, s.SeaLevelPressure, s.CurrentAltitude, s.AltimeterReading);
    c[17] = s.NavLights;
    c[18] = s.OutsideAirTemp;
    c[19] = s.FuelTemperature;
}

void Controls(CycleState& s, QChar separator)
{
    Build(s.Pieces.Controls, separator, [&](RecordWords& w) {
        w.Integer(s.Elevator);
        w.Integer(s.Aileron);
        w.Double(s.AileronTrimDegrees);
        w.Integer(s.Rudder);
        w.Double(s.RudderTrimDegrees);
        for (size_t i = 1; i <= 19; ++i)
            w.Single(s.ControlValues[i]);
    });
}

void FuelSelectors(CycleState& s, QChar separator)
{
    const SimConnection& c = Connection();
    Build(s.Pieces.FuelSelectors, separator, [&](RecordWords& w) {
        w.Integer(c.FuelSelectorPositions[1]);
        w.Integer(c.FuelSelectorPositions[2]);
    });
}

void Wind(CycleState& s, QChar separator)
{
    Build(s.Pieces.Wind, separator, [&](RecordWords& w) {
        w.Single(s.WindDirection);
        w.Single(s.WindSpeed);
        w.Integer(s.WindTopAltitude);
    });
}

void FillApStateList(CycleState& s)
{
    DispatchKeptValues& kept = DispatchKept();
    kept.AltitudeHoldWord = s.SimApAltitudeHold;
    kept.AttitudeHoldWord = s.SimApAttitudeHold;
    kept.GlideslopeHoldWord = s.SimApGlideslopeHold;
    kept.LocalizerHoldWord = s.SimApLocalizerHold;

    auto& a = s.SimApValues;
    a[1] = s.SimApAirspeedHold;
    a[2] = s.SimApAltitudeHold;
    a[3] = s.SimApGlideslopeHold;
    a[4] = s.SimApAttitudeHold;
    a[5] = s.SimApBackCourseHold;
    a[6] = s.SimApHeadingHold;
    a[7] = s.SimApLocalizerHold;
    a[8] = s.SimApMachHold;
    a[9] = s.SimApMaster;
    a[10] = s.SimApNav1Hold;
    a[11] = s.SimApWingLeveller;
    a[12] = s.SimApAutoThrottle;
    a[13] = s.SimApToGa;
    a[14] = static_cast<float>(s.SimApAltitude);
    a[15] = s.SimApHeading;
    a[16] = s.SimApMach;
    a[17] = s.SimApAirspeed;
    a[18] = static_cast<float>(s.SimApVertSpeed);
    a[19] = s.SimApYawDamper;
}

void Autopilot(CycleState& s, const GuidanceFields& g, bool xPlane, QChar separator)
{
    const int16_t flags1 = ApFlags1(g);
    const int16_t flags2 = ApFlags2(g);
    const int16_t flags3 = ApFlags3(g, xPlane ? int16_t{0} : s.AutoCoordination, xPlane);
    Build(s.Pieces.Autopilot, separator, [&](RecordWords& w) {
        w.Integer(flags1);
        w.Integer(flags2);
        w.Integer(flags3);
        w.Single(g.apMcpAltitude);
        w.Single(s.SimApHeading);
        w.Single(g.apCourse);
        w.Single(g.ApMachNumber);
        w.Single(g.apMcpAirSpeed);
        w.Single(g.apVertSpeed);
        w.Single(g.apRpm);
        w.Single(s.CurrentMach);
    });
}

void FlapsAndGear(CycleState& s, QChar separator)
{
    Build(s.Pieces.Flaps, separator, [&](RecordWords& w) {
        w.Integer(s.FlapsLeft);
        w.Integer(s.FlapsRight);
    });
    Build(s.Pieces.Gear, separator, [&](RecordWords& w) {
        w.Integer(s.GearNose);
        w.Integer(s.GearLeft);
        w.Integer(s.GearRight);
    });
}

void PanelSwap(CycleState& s, QChar separator)
{
    Build(s.Pieces.PanelSwap, separator, [&](RecordWords& w) { w.Single(s.ControlValues[20]); });
}

void TimeGroup(CycleState& s, QChar separator)
{
    Build(s.Pieces.TimeGroup, separator, [&](RecordWords& w) {
        // No time read yet: three words all the same.
        if (s.TimeText.isEmpty())
            w.Zeros(FieldCount(RecordField::TimeHours, RecordField::TimeSeconds));
        else
            w.Text(s.TimeText);
        w.Single(s.GmtTime);
        w.Integer(DispatchKept().FlightDirectorFlag);
        w.Single(s.FdPitch);
        w.Single(s.FdBank);
        w.Integer(s.GrossWeight);
        w.Single(s.GyroChart);
        w.Single(s.Suction);
        w.Single(s.ControlValues[21]);
        w.Zeros(FieldCount(RecordField::Reserved156, RecordField::Reserved171));
    });
}

void Guidance(CycleState& s, const GuidanceFields& g, QChar separator)
{
    const QByteArray waypoint = Trimmed(g.ActiveWpt);
    Build(s.Pieces.Guidance, separator, [&](RecordWords& w) {
        w.Integer(g.LnavCriteria);
        w.Single(s.CrossingLat);
        w.Single(s.CrossingLon);
        w.Integer(g.MessageId);
        w.Integer(g.PhaseOfFlightEnum);
        w.Single(g.DxToNextWaypoint);
        w.Single(g.CrsToNextWaypoint);
        w.Text(g.ATEngagedMode);
        w.Text(g.RollEngagedMode);
        w.Text(g.PitchEngagedMode);
        w.Text(g.RollArmedMode);
        w.Text(g.PitchArmedMode);
        w.Text(g.CwsRollEngagedMode);
        w.Text(g.CwsPitchEngagedMode);
        w.Text(g.AutopilotMode);
        w.Integer(g.Minimums);
        w.Text(waypoint);
    });
}

void Switches(CycleState& s, QChar separator)
{
    Build(s.Pieces.Switches, separator, [&](RecordWords& w) {
        for (size_t i = 1; i <= 14; ++i)
            w.Integer(s.SwitchState[i]);
    });
}

void Singles(CycleState& s, QChar separator)
{
    Build(s.Pieces.Singles, separator, [&](RecordWords& w) {
        w.Single(s.Adf2Frequency);
        w.Single(s.Adf2Bearing);
        w.Text(s.Adf2Ident);
        w.Integer(s.GpsSwitch);
        w.Integer(s.Autobrake);
        w.Integer(s.BatterySwitch);
        w.Integer(s.AvionicsSwitch);
        w.Integer(s.Autofeather);
        w.Integer(s.PropSync);
        w.Single(s.AsiPressureValue);
    });
}

void Electrical(CycleState& s, QChar separator)
{
    Build(s.Pieces.Electrical, separator, [&](RecordWords& w) {
        for (float v : s.Electrical)
            w.Single(v);
    });
}

void Indicators(CycleState& s, QChar separator)
{
    Build(s.Pieces.Indicators, separator, [&](RecordWords& w) {
        for (size_t i = 1; i <= 20; ++i)
            w.Integer(s.Indicators[i]);
    });
}

void FlapIncrement(CycleState& s, QChar separator)
{
    Build(s.Pieces.FlapIncrement, separator, [&](RecordWords& w) { w.Integer(Connection().FlapIncrement); });
}

QByteArray Assemble(const RecordPieces& p, int blocks)
{
    std::vector<std::string_view> groups{p.First, p.Position, p.Attitude, p.Speeds, p.Navigation, p.Fuel};
    for (int e = 1; e <= blocks; ++e)
        groups.emplace_back(p.EngineBlocks.at(static_cast<size_t>(e)));
    for (const std::string* piece :
         {&p.Radio, &p.Controls, &p.FuelSelectors, &p.Wind, &p.Autopilot, &p.Flaps, &p.Gear, &p.PanelSwap, &p.TimeGroup,
          &p.Guidance, &p.Switches, &p.Singles, &p.Electrical, &p.Indicators, &p.FlapIncrement})
        groups.emplace_back(*piece);
    return Link::WriteRecord(groups);
}

}  // namespace RecordBuild
