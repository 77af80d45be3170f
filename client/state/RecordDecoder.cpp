#include "client/state/RecordDecoder.h"
#include <algorithm>
#include <cmath>
#include "client/state/InstrumentValues.h"
#include "common/classic/Conversions.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/modClientHelpers.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"

namespace {

using Link::RecordField;

// Reads the record's fields by their one-engine position.
class FieldReader {
public:
    FieldReader(const RecordFieldArray& fields, int engines) : fields_(fields), engines_(engines) {}

    int Position(int p) const { return p > Link::kLastEngineField ? p + Link::kEngineFieldStride * (engines_ - 1) : p; }
    const QString& Text(int p) const { return fields_[static_cast<size_t>(Position(p))]; }
    const QString& Text(RecordField f) const { return Text(static_cast<int>(f)); }
    float S(RecordField f) const { return CSng(Text(f)); }
    double D(RecordField f) const { return CDbl(Text(f)); }
    int16_t I(RecordField f) const { return CInt(Text(f)); }
    int32_t L(RecordField f) const { return CLng(Text(f)); }
    bool B(RecordField f) const
    {
        const QString& t = Text(f);
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
        return CDbl(t) != 0;
    }
    // Engine e's (1 .. 4) field at block position p (45 .. 78).
    const QString& Engine(int p, int e) const
    {
        return fields_[static_cast<size_t>(p + Link::kEngineFieldStride * (e - 1))];
    }

private:
    const RecordFieldArray& fields_;
    int engines_;
};

QString Fixed(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

// Record texts the panel shows as they come: plain, no control characters,
// never longer than a caption holds.
QString Plain(const QString& text)
{
    QString out;
    out.reserve(std::min<qsizetype>(text.size(), 32));
    for (const QChar c : text) {
        if (out.size() >= 32)
            break;
        if (c.isPrint())
            out += c;
    }
    return out;
}

void Unpack(PanelState& s)
{
    const auto bit = [](int16_t word, int value) { return static_cast<int16_t>((word & value) / value); };
    AutopilotFlags& a = s.Ap;
    a.ApHoldIasByPitch = bit(s.ApFlags1, 1);
    a.ApHoldAlt = bit(s.ApFlags1, 2);
    a.ApHoldGlideslope = bit(s.ApFlags1, 4);
    a.ApHoldAttitude = bit(s.ApFlags1, 8);
    a.ApHoldBackcourse = bit(s.ApFlags1, 16);
    a.ApHoldHeading = bit(s.ApFlags1, 32);
    a.ApHoldLocalizer = bit(s.ApFlags1, 64);
    a.ApHoldIas = bit(s.ApFlags1, 128);
    a.ApMaster = bit(s.ApFlags2, 1);
    a.ApCmdLeft = bit(s.ApFlags2, 2);
    a.ApCwsLeft = bit(s.ApFlags2, 4);
    a.ApCmdRight = bit(s.ApFlags2, 8);
    a.ApHoldNav1 = bit(s.ApFlags2, 16);
    a.ApHoldVs = bit(s.ApFlags2, 32);
    a.ApHoldN1 = bit(s.ApFlags2, 64);
    a.ApCwsRight = bit(s.ApFlags2, 128);
    a.ApAutoThrottle = bit(s.ApFlags3, 1);
    a.ApToga = bit(s.ApFlags3, 2);
    a.ApYawDamper = bit(s.ApFlags3, 4);
    a.ApHoldMach = 0;
    a.ApChangeover = bit(s.ApFlags3, 8);
    a.ApLnav = bit(s.ApFlags3, 16);
    a.ApVnav = bit(s.ApFlags3, 32);
    a.ApLevelChange = bit(s.ApFlags3, 64);
    a.ApApproach = bit(s.ApFlags3, 128);
    a.ApWingLeveler = 0;
}

void DecodeRadios(const FieldReader& r, const PanelState& old, PanelState& s, const RecordDecoder::Context& c,
                  RecordDecoder::Actions& out)
{
    struct Radio {
        RecordField field;
        int kept;
        bool asText;
        int freeze;  // indicator that holds the display, 0 for none
        // The jet frequency display's rows are COM 1, NAV 1 and ADF, as
        // its legends say.
        int display, line, jetRow;
        float PanelState::*value;
        float PanelState::*shown;
    };
    static const Radio radios[] = {
        {RecordField::Com1, 0, true, 5, 0, 0, 0, &PanelState::Com1Freq, nullptr},
        {RecordField::Nav1, 1, true, 0, 1, 0, 1, &PanelState::Nav1Freq, nullptr},
        {RecordField::Nav2, 2, true, 0, 2, 0, -1, &PanelState::Nav2Freq, nullptr},
        {RecordField::Adf, 3, true, 0, 3, 0, 2, &PanelState::AdfFreq, &PanelState::AdfFreqShown},
        {RecordField::Transponder, 4, true, 15, 4, 0, -1, &PanelState::TransponderCode, nullptr},
        {RecordField::Com2, 8, true, 6, 8, 0, -1, &PanelState::Com2Freq, nullptr},
        {RecordField::Com1Standby, 9, false, 0, 0, 1, -1, &PanelState::Com1StandbyFreq, nullptr},
        {RecordField::Com2Standby, 17, false, 0, 8, 1, -1, &PanelState::Com2StandbyFreq, nullptr},
        {RecordField::Nav1Standby, 10, false, 0, 1, 1, -1, &PanelState::Nav1StandbyFreq, nullptr},
        {RecordField::Nav2Standby, 11, false, 0, 2, 1, -1, &PanelState::Nav2StandbyFreq, nullptr},
        {RecordField::AdfStandby, 12, false, 0, 3, 1, -1, &PanelState::AdfStandbyFreq, nullptr},
    };
    for (const Radio& radio : radios) {
        const QString& text = r.Text(radio.field);
        const float kept = c.RadioFrequencies[static_cast<size_t>(radio.kept)];
        const bool differs = radio.asText ? text != SingleText(kept) : CSng(text) != kept;
        if (!differs || (radio.freeze && old.Frozen(radio.freeze)))
            continue;
        const float value = CSng(text);
        s.*radio.value = value;
        if (radio.shown)
            s.*radio.shown = value;
        out.Radios.push_back({radio.display, radio.line, radio.jetRow, text});
    }
}

void Decode(const FieldReader& r, RecordFieldArray& fields, const PanelState& old, PanelState& s,
            const RecordDecoder::Context& c, RecordDecoder::Actions& out)
{
    using F = RecordField;
    s.EngineType = r.I(F::EngineType);
    s.MapLat = r.D(F::Latitude);
    s.MapLon = r.D(F::Longitude);
    // The altimeter setting of the previous record corrects this one, once:
    // 27 ft for each hectopascal it stands above the pressure beside it. A
    // setting or a pressure the record does not carry (0: the simulator
    // gives none) corrects nothing, as 0 against the sea level's 1013 hPa
    // would move the altitude by some 27,000 ft.
    const bool settingKnown = old.AltitudeSet > 0 && old.BaroSetting > 0;
    s.BaroAltitude = r.S(F::Altitude) - (settingKnown ? (old.BaroSetting - old.AltitudeSet) * 27 : 0);
    s.CurrentAlt = s.BaroAltitude;
    fields[6] = SingleText(s.BaroAltitude);
    s.CurrentGAlt = r.L(F::HeightAboveGround);
    s.MagVariation = r.S(F::MagVariation);
    s.OnGround = r.I(F::OnGround);
    s.Pitch = r.S(F::Pitch);
    s.Bank = r.S(F::Bank);
    s.Heading = r.S(F::Heading);
    s.Ball = r.S(F::Ball);
    s.CurrentGS = r.I(F::GroundSpeed);
    s.CurrentTAS = r.I(F::TrueAirspeed);
    s.CurrentIAS = r.S(F::IndicatedAirspeed);
    s.BarberPole = r.S(F::BarberPole);
    s.CurrentVS = r.S(F::VerticalSpeed);
    s.TurnRate = r.S(F::TurnRate);
    NavReceiver& n1 = s.NavReceivers[1];
    NavReceiver& n2 = s.NavReceivers[2];
    n1.GsActive = r.I(F::Nav1GsActive);
    n1.ToFrom = r.I(F::Nav1ToFrom);
    n1.Needle = r.I(F::Nav1Needle);
    n1.Radial = r.I(F::Nav1Radial);
    n1.GsNeedle = r.I(F::GsNeedle);
    n1.Heading = r.S(F::Nav1Heading);
    n2.BcFlags = r.I(F::Nav2BcFlags);
    n2.ToFrom = r.I(F::Nav2ToFrom);
    n2.Needle = r.I(F::Nav2Needle);
    n2.Radial = r.I(F::Nav2Radial);
    n1.OuterMarker = r.I(F::OuterMarker);
    n1.MiddleMarker = r.I(F::MiddleMarker);
    n1.InnerMarker = r.I(F::InnerMarker);
    n1.DmeDistance = r.S(F::Dme1Distance);
    s.Dme1Speed = r.S(F::Dme1Speed) + 0.0001f;
    n2.DmeDistance = r.S(F::Dme2Distance);
    s.Dme2Speed = r.S(F::Dme2Speed) + 0.0001f;
    s.AdfBearing = r.S(F::AdfBearing);
    s.FuelAuxLeftPct = r.S(F::FuelAuxLeftPct);
    s.FuelAuxRightPct = r.S(F::FuelAuxRightPct);
    s.FuelMainLeftPct = r.S(F::FuelMainLeftPct);
    s.FuelMainRightPct = r.S(F::FuelMainRightPct);
    s.FuelCenterPct = r.S(F::FuelCenterPct);
    s.FuelOnBoard = r.S(F::FuelOnBoard);
    s.FuelWeight = r.S(F::FuelWeightPerGallon);

    for (int e = 1; e <= s.LiveEngineCount; ++e) {
        const size_t i = static_cast<size_t>(e);
        const auto single = [&](int p) { return CSng(r.Engine(p, e)); };
        const auto integer = [&](int p) { return CInt(r.Engine(p, e)); };
        s.EngEpr[i] = single(45);
        s.EngN1[i] = single(46);
        s.EngN2[i] = single(47);
        s.EngManifoldPressure[i] = single(48);
        s.EngOilPressure[i] = single(49);
        s.EngOilTemperature[i] = single(50);
        s.EngEgt[i] = single(51);
        s.EngFuelFlow[i] = single(52);
        s.EngCht[i] = single(53);
        s.EngItt[i] = single(54);
        s.EngPropRpm[i] = single(55);
        s.EngTorque[i] = single(56);
        s.EngOilQuantity[i] = single(57);
        s.EngVibration[i] = single(58);
        s.EngHydraulicPressure[i] = single(59);
        s.EngHydraulicQuantity[i] = single(60);
        s.EngFuelPressure[i] = single(61);
        s.EngCarbHeat[i] = integer(62);
        s.EngMagneto[i] = integer(63);
        s.EngThrottle[i] = integer(64);
        s.EngFuelUsed[i] = single(65);
        s.EngRotor[i] = single(66);
        s.EngMixture[i] = integer(67);
        s.EngGeneratorVolts[i] = single(68);
        s.EngGeneratorAmps[i] = single(69);
        fields[static_cast<size_t>(78 + Link::kEngineFieldStride * (e - 1))] =
            SingleText(InstrumentValues::GetEPRTarget(s, e - 1));
    }

    DecodeRadios(r, old, s, c, out);
    n1.Obs = r.I(F::Obs1);
    n2.Obs = r.I(F::Obs2);
    s.DmeStatus = r.I(F::DmeStatus);
    s.HsiVor = r.I(F::HsiVor);
    s.AdfCard = r.S(F::AdfCard);
    s.Nav1Ident = Fixed(Plain(r.Text(F::Nav1Ident)), 5);
    s.Nav2Ident = Fixed(Plain(r.Text(F::Nav2Ident)), 5);
    s.AdfIdent = Fixed(Plain(r.Text(F::AdfIdent)), 3);

    s.Elevator = r.L(F::Elevator);
    s.Aileron = r.L(F::Aileron);
    s.AileronTrim = r.L(F::AileronTrim);
    s.Rudder = r.L(F::Rudder);
    s.RudderTrim = r.L(F::RudderTrim);
    s.FlapHandle = r.I(F::Flaps);
    s.Spoilers = r.I(F::Spoilers);
    s.Magnetos = s.MagnetosShown = r.I(F::Magnetos);
    s.MagnetoId = r.I(F::MagnetoId);
    s.Lights = r.I(F::Lights);
    s.Strobes = r.I(F::Strobes);
    s.Gear = r.I(F::Gear);
    s.TankSelector = r.I(F::TankSelector);
    s.ParkingBrake = r.I(F::ParkingBrake);
    s.Pitot = r.I(F::Pitot);
    s.CarbHeatSwitch = r.I(F::CarbHeatSwitch);
    s.CurrentTAT = modClient::RoundToDecimals(r.S(F::TotalAirTemp), 0);
    s.Trim = r.S(F::Trim);
    s.AltitudeSet = r.S(F::AltitudeSet);
    s.AltitudeSetInHg = modClient::RoundToDecimals(static_cast<float>(s.AltitudeSet * 0.01 / 0.338567), 2);
    s.BaroSetting = r.S(F::BaroSetting);
    s.PanelLights = r.I(F::PanelLights);
    if (s.PanelLights != old.PanelLightsShown) {
        out.PanelLightsChanged = true;
        s.PanelLightsShown = s.PanelLights;
    }
    s.NavLights = r.I(F::NavLights);
    s.CurrentOAT = modClient::RoundToDecimals(r.S(F::OutsideAirTemp), 0);
    s.FuelTemperature = r.S(F::FuelTemperature);
    s.FuelSelectors[1] = r.I(F::FuelSelector1);
    s.FuelSelectors[2] = r.I(F::FuelSelector2);
    s.WindDirection = r.S(F::WindDirection);
    s.WindSpeed = r.S(F::WindSpeed);
    s.WindTopAltitude = r.L(F::WindTopAltitude);
    if (s.CurrentAlt < static_cast<float>(s.WindTopAltitude))
        s.WindDirection += s.MagVariation;

    s.ApFlags1 = r.I(F::ApFlags1);
    s.ApFlags2 = r.I(F::ApFlags2);
    s.ApFlags3 = r.I(F::ApFlags3);
    Unpack(s);

    s.ApAltitude = r.S(F::ApAltitude);
    s.ApHeading = r.S(F::ApHeading);
    s.ApCourse = r.S(F::ApCourse);
    s.ApMach = r.S(F::ApMach);
    s.ApAirspeed = r.S(F::ApAirspeed);
    s.ApVerticalSpeed = r.S(F::ApVerticalSpeed);
    s.ApRpm = r.S(F::ApRpm);
    s.Mach = r.S(F::Mach);
    s.FlapsLeft = r.I(F::FlapsLeft);
    s.FlapsRight = r.I(F::FlapsRight);
    s.GearNose = r.I(F::GearNose);
    s.GearLeft = r.I(F::GearLeft);
    s.GearRight = r.I(F::GearRight);
    s.PanelSwap = r.I(F::PanelSwap);
    const float hours = r.S(F::TimeHours);
    s.LocalTimeMinutes = r.I(F::TimeMinutes);
    s.LocalTimeHours = hours + static_cast<float>(s.LocalTimeMinutes) / 60.0f;
    s.LocalTimeSeconds = r.I(F::TimeSeconds);
    s.GMT = r.S(F::GmtTime);
    const int16_t fdActive = r.I(F::FdActive);
    if (fdActive != 0) {
        s.FdPitch = r.S(F::FdPitch);
        s.FdBank = r.S(F::FdBank);
    } else if (fdActive != old.FdActiveLast) {
        s.FdPitch = 100;
        s.FdBankSmooth = 0;
    }
    s.FdActiveLast = fdActive;
    s.GrossWeight = r.S(F::GrossWeight);
    s.GyroChart = r.S(F::GyroChart);
    s.Suction = r.S(F::Suction);
    s.ControlValue21Rad = static_cast<float>(r.S(F::ControlValue21) * 0.0174532930056254);

    FmsRecordValues& fms = s.Fms;
    fms.LnavCriteria = r.I(F::LnavCriteria);
    fms.CrossingLat = r.S(F::CrossingLat);
    fms.CrossingLon = r.S(F::CrossingLon);
    const QString messageId = Plain(r.Text(F::MessageId));
    if (c.NavModeFMS && messageId != c.FmsMessageId && messageId != QLatin1String("0")) {
        fms.MessageId = messageId;
        out.NewMessageId = true;
    }
    fms.PhaseOfFlightEnum = r.I(F::PhaseOfFlight);
    fms.DxToActiveWaypoint = r.S(F::DistanceToWaypoint);
    fms.CrsToActiveWaypoint = r.S(F::CourseToWaypoint);
    s.AtEngagedMode = Plain(r.Text(F::AtEngagedMode));
    s.RollEngagedMode = Plain(r.Text(F::RollEngagedMode));
    s.PitchEngagedMode = Plain(r.Text(F::PitchEngagedMode));
    s.RollArmedMode = Plain(r.Text(F::RollArmedMode));
    s.PitchArmedMode = Plain(r.Text(F::PitchArmedMode));
    s.CwsRollEngagedMode = Plain(r.Text(F::CwsRollEngagedMode));
    s.CwsPitchEngagedMode = Plain(r.Text(F::CwsPitchEngagedMode));
    s.AutopilotMode = Plain(r.Text(F::AutopilotMode));
    s.Minimums = r.S(F::Minimums);

    s.VorAdfSelector1 = r.I(F::SwitchState1);
    s.VorAdfSelector2 = r.I(F::SwitchState2);
    s.NdRange = r.I(F::SwitchState3);
    s.SwitchState4 = r.I(F::SwitchState4);
    if (!c.IsMaster) {
        // The master's ND mode names the mode file the ND loads: only the
        // seven modes there are.
        const QString& mode = r.Text(F::SwitchState5);
        if (mode.size() == 1 && mode[0] >= QLatin1Char('1') && mode[0] <= QLatin1Char('7')) {
            const int16_t value = static_cast<int16_t>(mode[0].unicode() - '0');
            if (value != old.NdMode) {
                s.NdMode = value;
                out.NdModeChanged = true;
                out.NdModeText = mode;
            }
        }
    }
    s.SwitchState6 = r.I(F::SwitchState6);
    s.SwitchState7 = r.I(F::SwitchState7);
    s.ShowAirports = r.B(F::SwitchState8);
    s.SwitchState9 = r.B(F::SwitchState9);
    s.SwitchState10 = r.B(F::SwitchState10);
    s.SwitchState11 = r.B(F::SwitchState11);
    s.ShowStations = r.B(F::SwitchState12);
    s.ShowWaypoints = r.B(F::SwitchState13);
    s.SwitchState14 = r.B(F::SwitchState14);

    s.Value203 = r.S(F::Adf2Frequency);
    s.Value204 = r.S(F::Adf2Bearing);
    s.Code205 = Fixed(Plain(r.Text(F::Adf2Ident)), 3);
    s.GpsSwitch = r.I(F::GpsSwitch);
    s.Autobrake = r.I(F::Autobrake);
    const int16_t battery = r.I(F::BatterySwitch);
    if (battery != old.BatterySwitch) {
        s.BatterySwitch = battery;
        out.BatteryChanged = true;
    }
    s.AvionicsSwitch = r.I(F::AvionicsSwitch);
    s.Autofeather = r.I(F::Autofeather);
    s.PropSync = r.I(F::PropSync);
    s.AsiPressure = r.S(F::AsiPressure);
    s.BatteryVoltage = r.S(F::BatteryVoltage);
    s.TotalLoadAmps = r.S(F::TotalLoadAmps);
    s.BatteryLoad = r.S(F::BatteryLoad);
    s.MainBusVoltage = r.S(F::MainBusVoltage);
    s.MainBusAmps = r.S(F::MainBusAmps);
    s.AvionicsBusVoltage = r.S(F::AvionicsBusVoltage);
    s.AvionicsBusAmps = r.S(F::AvionicsBusAmps);
    s.HotBatteryBusVoltage = r.S(F::HotBatteryBusVoltage);
    s.HotBatteryBusAmps = r.S(F::HotBatteryBusAmps);
    s.BatteryBusVoltage = r.S(F::BatteryBusVoltage);
    s.BatteryBusAmps = r.S(F::BatteryBusAmps);
    for (int n : {1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 15, 16, 18})
        s.Indicators[static_cast<size_t>(n)] = Plain(r.Text(static_cast<int>(F::Indicator1) + n - 1));
    (void)r.I(F::Indicator20);

    const QString& step = r.Text(F::FlapDetentIncrement);
    if (step != QString::number(c.FlapStep)) {
        out.FlapStepChanged = true;
        out.NewFlapStep = CInt(step);
    }

    for (int k = 0; k < 26; ++k)
        fields[static_cast<size_t>(r.Position(245 + k))] = s.Ap.At(k) ? QStringLiteral("1") : QStringLiteral("0");

    if (c.IsMaster) {
        const QString waypoint = Plain(r.Text(F::ActiveWaypoint));
        if (!waypoint.isEmpty() && waypoint != c.ActiveWaypoint) {
            out.NewActiveWaypoint = true;
            out.ActiveWaypoint = waypoint;
        }
    }
}

}  // namespace

Link::LinkResult<RecordDecoder::Result> RecordDecoder::Decode(const QString& message, const RecordFieldArray& fields,
                                                              const PanelState& state, const Context& context)
{
    const auto split = Link::SplitRecord(message);
    if (!split)
        return split.Error();
    Result result{fields, state, {}};
    result.Fields.resize(kRecordFieldCount);
    const QStringList& words = split->Words;
    for (int i = 0; i < words.size(); ++i)
        result.Fields[static_cast<size_t>(i)] = words[i];
    try {
        const int16_t engines = CInt(result.Fields[2]);
        // A record without engine blocks would read every later field 34
        // places early; more than four overrun the engine arrays.
        if (engines < 1 || engines > Link::kMaxEngineBlocks)
            return Link::LinkError{
                ErrSubscript,
                QStringLiteral("engine count %1 is not 1 to %2").arg(engines).arg(Link::kMaxEngineBlocks)};
        // Every position the tick reads must be in this record.
        if (words.size() - 1 < Link::RecordWordCount(engines))
            return Link::LinkError{
                ErrSubscript,
                QStringLiteral("record of %1 words is short for %2 engines").arg(words.size() - 1).arg(engines)};
        result.State.LiveEngineCount = engines;
        const FieldReader reader(result.Fields, engines);
        ::Decode(reader, result.Fields, state, result.State, context, result.Do);
        Smooth(result.State);
    } catch (const RuntimeError& e) {
        return Link::LinkError{e.Number(), e.Description()};
    }
    return result;
}

void RecordDecoder::Smooth(PanelState& s)
{
    s.SmoothSlow = 0.1f;
    s.SmoothFast = 0.35f;
    s.BallDeflection = std::clamp((s.Ball + 1) / 7, -18.0f, 18.0f);
    // A panel is built anew at every answer of the server: its first record
    // is shown as it is, not as values travelling there from 0.
    if (!s.SmoothingStarted) {
        s.SmoothingStarted = true;
        s.AltSmooth = s.CurrentAlt;
        s.IasSmooth = s.CurrentIAS;
        s.HeadingSmooth = s.Heading;
        s.PitchSmooth = s.Pitch;
        s.BankSmooth = s.Bank;
    }
    s.AltSmooth += (s.CurrentAlt - s.AltSmooth) * 0.5f;
    s.IasSmooth += (s.CurrentIAS - s.IasSmooth) * 0.5f;
    s.FdPitchSmooth += (s.FdPitch - s.FdPitchSmooth) * s.SmoothSlow;
    s.FdBankSmooth += (s.FdBank - s.FdBankSmooth) * s.SmoothSlow;
    if (std::fabs(s.Heading - s.HeadingSmooth) > 180)
        s.HeadingSmooth = s.Heading;
    s.HeadingSmooth += (s.Heading - s.HeadingSmooth) * s.SmoothSlow;
    if (s.HeadingSmooth < 0)
        s.HeadingSmooth += 360;
    s.HeadingSmoothTrue = s.HeadingSmooth - s.MagVariation;
    s.PitchSmooth += (s.Pitch - s.PitchSmooth) * s.SmoothFast;
    if (std::fabs(s.Bank - s.BankSmooth) > 180)
        s.BankSmooth = s.Bank;
    s.BankSmooth += (s.Bank - s.BankSmooth) * s.SmoothFast;
}
