#include "server/guidance/ServerAutopilot.h"

#include <cmath>

#include "common/classic/Conversions.h"
#include "server/guidance/FlightGuidance.h"
#include "server/guidance/ServerAutothrottle.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsSrv.h"
#include "server/state/KeptTables.h"

namespace {
const QString kNone = QStringLiteral("_");

// The simulator's heading and course fields hold 0..360 only.
float Wrap360(float degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    float d = std::fmod(degrees, 360.0f);
    if (d < 0)
        d += 360.0f;
    return d;
}
}  // namespace

void ServerAutopilot::Lamp(int16_t index, int16_t value) { links_.lamps().apMcpModes(index, value); }

void ServerAutopilot::AileronTrimZero()
{
    heldAileronTrim_ = levelAileronTrim_ = levelTrimSeconds_ = 0;
    rollingOut_ = false;
    links_.srv().AileronTrim(0);
}

// ---- Engagement ------------------------------------------------------------------

void ServerAutopilot::apMaster(int16_t v)
{
    master_ = v;
    Lamp(clsAutoP::LampAp, v);
}

void ServerAutopilot::ApEngaged(int16_t v)
{
    engaged_ = v;
    // A selected hold becomes engaged (and annunciated) with the channel. A
    // hold cleared by an earlier one in this list is no longer on at its turn.
    if (apHeadingHold() > 0)
        apHeadingHold(1);
    if (apLocalizerHold() > 0)
        apLocalizerHold(1);
    if (apBackCourseHold() > 0)
        apBackCourseHold(1);
    if (apAirspeedHoldByPitch() > 0)
        apAirspeedHoldByPitch(1);
    if (apAltitudeHold() > 0)
        apAltitudeHold(1);
    if (apAttitudeHold() > 0)
        apAttitudeHold(1);
    // An armed glideslope leaves the pitch mode flown to it as it is.
    if (apGlideslopeHold() > 0 && gsCapture_ > 0)
        apGlideslopeHold(1);
    if (pitchModeActive_ == 0 && v > 0) {
        apCwsPitchMode(1);
        afds_->CwsPitchEngagedMode(QStringLiteral("CWS_P"));
    } else {
        apCwsPitchMode(0);
        afds_->CwsPitchEngagedMode(kNone);
    }
    if (rollModeActive_ == 0 && v > 0) {
        apCwsRollMode(1);
        afds_->CwsRollEngagedMode(QStringLiteral("CWS_R"));
    } else {
        apCwsRollMode(0);
        afds_->CwsRollEngagedMode(kNone);
    }
}

void ServerAutopilot::apCmdLeft(int16_t v) { SetCmd(v, cmdLeft_, clsAutoP::LampCmdA); }

void ServerAutopilot::apCmdRight(int16_t v) { SetCmd(v, cmdRight_, clsAutoP::LampCmdB); }

// Either CMD channel: the annunciation says whether the autopilot flies.
void ServerAutopilot::SetCmd(int16_t v, int16_t& channel, int16_t lamp)
{
    afds_->AutopilotMode(v > 0 ? QStringLiteral("CMD") : QStringLiteral("FD"));
    channel = v;
    Lamp(lamp, v);
}

void ServerAutopilot::apCwsLeft(int16_t v) { SetCws(v, cwsLeft_, clsAutoP::LampCwsA); }

void ServerAutopilot::apCwsRight(int16_t v) { SetCws(v, cwsRight_, clsAutoP::LampCwsB); }

// Either CWS channel: engaging it drops every roll and pitch mode.
void ServerAutopilot::SetCws(int16_t v, int16_t& channel, int16_t lamp)
{
    if (v > 0) {
        KillPitchModes();
        KillRollModes();
        afds_->AutopilotMode(QStringLiteral("CWS"));
        afds_->RollEngagedMode(kNone);
        afds_->RollArmedMode(kNone);
        afds_->PitchEngagedMode(kNone);
        afds_->PitchArmedMode(kNone);
    } else {
        afds_->AutopilotMode(QStringLiteral("FD"));
    }
    channel = v;
    apCwsRollMode(v);
    apCwsPitchMode(v);
    Lamp(lamp, v);
}

// A roll mode taken on: annunciated as engaged while the channel flies it,
// otherwise the armed line is cleared.
void ServerAutopilot::EngageRollMode(bool flown, const QString& mode)
{
    if (flown)
        afds_->RollEngagedMode(mode);
    else
        afds_->RollArmedMode(kNone);
    rollModeActive_ = 1;
}

// With no roll mode left, the wheel steers in roll.
void ServerAutopilot::RollToCws()
{
    apCwsRollMode(1);
    afds_->CwsRollEngagedMode(QStringLiteral("CWS_R"));
    rollModeActive_ = 0;
}

// With no pitch mode left, the wheel steers in pitch.
void ServerAutopilot::PitchToCws()
{
    apCwsPitchMode(1);
    afds_->CwsPitchEngagedMode(QStringLiteral("CWS_P"));
    pitchModeActive_ = 0;
}

void ServerAutopilot::apCwsPitchMode(int16_t v)
{
    cwsPitchMode_ = v;
    pitch_ = links_.sim.Pitch + 0.2f;
}

// ---- Roll modes --------------------------------------------------------------------

void ServerAutopilot::apNav1Hold(int16_t v)
{
    if (v == 1) {
        KillRollModes();
        EngageRollMode(engaged_ != 0, QStringLiteral("VOR/LOC"));
    } else {
        afds_->RollEngagedMode(kNone);
        AileronTrimZero();
        RollToCws();
    }
    nav1Hold_ = v;
    Lamp(clsAutoP::LampHoldNav1, v);
    apLocalizerCapture(0);
}

void ServerAutopilot::apWaypointHold(int16_t v)
{
    if (v <= 0) {
        afds_->RollEngagedMode(kNone);
        AileronTrimZero();
    } else {
        KillRollModes();
        afds_->RollEngagedMode(QStringLiteral("LNAV"));
    }
    waypointHold_ = v;
}

void ServerAutopilot::apHeadingHold(int16_t v)
{
    if (afds_->LNAV() == 0) {
        if (v == 1) {
            KillRollModes();
            EngageRollMode(toGa_ > 0 || engaged_ != 0, QStringLiteral("HDG_SEL"));
        } else {
            afds_->RollEngagedMode(kNone);
            afds_->RollArmedMode(kNone);
            if (nav1Hold_ == 0 && localizerHold_ == 0) {
                AileronTrimZero();
                RollToCws();
            }
        }
    }
    headingHold_ = v;
    Lamp(clsAutoP::LampHoldHdg, v);
}

void ServerAutopilot::apLocalizerHold(int16_t v)
{
    if (v == 1) {
        EngageRollMode(engaged_ != 0, QStringLiteral("VOR/LOC"));
    } else {
        afds_->RollEngagedMode(kNone);
        RollToCws();
    }
    localizerHold_ = v;
}

// APP arms the localizer and the glideslope: the roll and pitch modes flown
// stay engaged and shown until each is captured, the two armed shown beside
// them. Ending the pitch mode at the press held no altitude on the way to
// the glideslope (its law's trims are ALT HOLD's) and left a descent toward
// it from above nothing to fly.
void ServerAutopilot::apApproachHold(int16_t v)
{
    const auto lateralOn = [this] { return waypointHold_ > 0 || headingHold_ > 0; };
    if (v > 0) {
        if (lateralOn()) {
            rollControlFactor_ = 2 * rollControlFactorBase_;
            afds_->ResetRelay(1);
            afds_->RollArmedMode(QStringLiteral("VOR/LOC"));
            afds_->PitchArmedMode(QStringLiteral("G/S"));
            rollModeActive_ = 1;
            pitchModeActive_ = 1;
        }
    } else {
        afds_->RollEngagedMode(kNone);
        afds_->RollArmedMode(kNone);
        afds_->PitchArmedMode(kNone);
        AileronTrimZero();
        RollToCws();
    }
    localizerHold_ = v;
    apLocalizerCapture(0);
    if (v <= 0) {
        afds_->PitchEngagedMode(kNone);
        PitchToCws();
    }
    glideslopeHold_ = v;
    apGsCapture(0);
    Lamp(clsAutoP::LampHoldLoc, v);
}

// The glideslope captured: it ends the pitch mode flown to it and the
// autothrottle flies the selected speed down the glide path.
void ServerAutopilot::CaptureGlideslope()
{
    if (levelChange_ != 0)
        apLevelChange(0);
    altAcquire_ = 0;
    KillPitchModes();
    glideslopeHold_ = 1;
    gsCapture_ = 1;
    pitchModeActive_ = 1;
    afds_->PitchEngagedMode(QStringLiteral("G/S"));
    afds_->PitchArmedMode(kNone);
    Lamp(clsAutoP::LampHoldAlt, 0);
    Lamp(clsAutoP::LampHoldVs, 0);
}

void ServerAutopilot::apBackCourseHold(int16_t v)
{
    if (v > 0) {
        KillRollModes();
        rollModeActive_ = 1;
    } else {
        rollModeActive_ = 0;
    }
    backCourseHold_ = v;
}

void ServerAutopilot::apLocalizerCapture(int16_t v)
{
    if (v == 1) {
        afds_->RollEngagedMode(QStringLiteral("VOR/LOC"));
        afds_->RollArmedMode(kNone);
    }
    localizerCapture_ = v;
}

// ---- Pitch modes --------------------------------------------------------------------

void ServerAutopilot::apAltitudeHold(int16_t v)
{
    pitch_ = links_.sim.Pitch + 0.4f;
    if (v == 1) {
        KillPitchModes();
        apLevelChange(0);
        apAltAcquire(0);
        afds_->ResetRelay(1);
        afds_->PitchEngagedMode(engaged_ != 0 ? QStringLiteral("ALT_HOLD") : QStringLiteral("ARM"));
        pitchModeActive_ = 1;
    } else {
        afds_->PitchEngagedMode(kNone);
        afds_->CwsPitchEngagedMode(QStringLiteral("CWS_P"));
        pitchModeActive_ = 0;
    }
    altitudeHold_ = v;
    Lamp(clsAutoP::LampHoldAlt, v);
}

void ServerAutopilot::apAltAcquire(int16_t v)
{
    if (v > 0) {
        KillPitchModes();
        afds_->ResetRelay(1);
        afds_->PitchEngagedMode(QStringLiteral("ALT_ACQ"));
        pitchModeActive_ = 1;
    } else {
        afds_->PitchEngagedMode(QStringLiteral("ALT_HOLD"));
        pitchModeActive_ = 0;
    }
    altAcquire_ = v;
}

void ServerAutopilot::apVSpeedHold(int16_t v)
{
    if (v == 1) {
        KillPitchModes();
        afds_->ResetRelay(1);
        pitchModeActive_ = 1;
        afds_->PitchEngagedMode(QStringLiteral("V/S"));
    } else {
        afds_->PitchEngagedMode(kNone);
        afds_->CwsPitchEngagedMode(QStringLiteral("CWS_P"));
        pitchModeActive_ = 0;
    }
    Lamp(clsAutoP::LampHoldVs, v);
    vSpeedHold_ = v;
}

void ServerAutopilot::apLevelChange(int16_t v)
{
    if (v > 0) {
        KillPitchModes();
        storedAltitudeTarget_ = kAltitudeOffset + apMcpAltitude();
        afds_->PitchEngagedMode(afds_->VNAV() != 0 ? QStringLiteral("VNAV_SPD") : QStringLiteral("MCP_SPD"));
        pitchModeActive_ = 1;
    } else {
        apAirspeedHoldByPitch(0);
        pitchModeActive_ = 0;
    }
    levelChange_ = v;
    Lamp(clsAutoP::LampLvlChg, v);
}

void ServerAutopilot::apAirspeedHoldByPitch(int16_t v)
{
    if (v == 1) {
        // VNAV's climb and descent hold its speed on pitch too: they read as
        // VNAV's while it is on, as the level change that starts them does.
        afds_->PitchEngagedMode(afds_->VNAV() != 0 ? QStringLiteral("VNAV_SPD") : QStringLiteral("MCP_SPD"));
        pitchModeActive_ = 1;
    } else {
        afds_->PitchEngagedMode(kNone);
        pitchModeActive_ = 0;
    }
    speedOnPitch_ = v;
    speedLawPending_ = v == 1;
    speedPitchMemory1_ = links_.sim.Pitch;
    speedPitchMemory2_ = links_.sim.Pitch;
}

void ServerAutopilot::apAttitudeHold(int16_t v)
{
    if (v == 1) {
        KillPitchModes();
        rollModeActive_ = 1;
        pitchModeActive_ = 1;
    } else {
        rollModeActive_ = 0;
        pitchModeActive_ = 0;
    }
    attitudeHold_ = v;
    pitch_ = links_.sim.Pitch;
}

void ServerAutopilot::apGlideslopeHold(int16_t v)
{
    if (v == 1) {
        KillPitchModes();
        pitchModeActive_ = 1;
    } else {
        afds_->PitchEngagedMode(kNone);
        PitchToCws();
    }
    Lamp(clsAutoP::LampHoldGs, v);
    glideslopeHold_ = v;
}

void ServerAutopilot::apToGa(int16_t v)
{
    if (v == 1) {
        afds_->ATEngagedMode(QStringLiteral("N1"));
        toGa_ = 1;
        if (afds_->LNAV() == 0 && rollModeActive_ == 0)
            apHeadingHold(1);
    } else {
        // Only the end of TO/GA takes its N1 off the text: every pitch mode
        // engaged ends TO/GA, and the autothrottle flying its speed was
        // shown as armed from the next ALT HOLD or CMD press on. The text is
        // the thrust mode still flown: a go-around's level change to the MCP
        // altitude held its N1 for 18 s under "ARM".
        if (toGa_ == 1)
            afds_->ATEngagedMode(at_->FlownText());
        toGa_ = v;
    }
    Lamp(clsAutoP::LampToGa, v);
}

void ServerAutopilot::KillPitchModes()
{
    glideslopeHold_ = 0;
    altitudeHold_ = 0;
    speedOnPitch_ = 0;
    vSpeedHold_ = 0;
    attitudeHold_ = 0;
    apCwsPitchMode(0);
    afds_->CwsPitchEngagedMode(kNone);
    apToGa(0);
}

void ServerAutopilot::KillRollModes()
{
    waypointHold_ = 0;
    headingHold_ = 0;
    backCourseHold_ = 0;
    yawDamper_ = 0;
    rollControlFactor_ = rollControlFactorBase_;
    apCwsRollMode(0);
    afds_->CwsRollEngagedMode(kNone);
}

// ---- Windows and targets -------------------------------------------------------------

void ServerAutopilot::apCourse(float degrees) { course_ = Wrap360(degrees); }

void ServerAutopilot::apHeading(float degrees)
{
    const float v = Wrap360(degrees);
    if (v == heading_)
        return;
    heading_ = v;
    if (v != links_.sim.SimApHeading)
        links_.lamps().apHeading(v);
}

void ServerAutopilot::apMcpAltitude(float feet)
{
    if (kAltitudeOffset + feet == storedMcpAltitude_)
        return;
    storedMcpAltitude_ = feet + kAltitudeOffset;
    if (static_cast<double>(feet) != static_cast<double>(links_.sim.SimApAltitude))
        links_.lamps().apAltitude(feet);
    if (altitudeHold_ == 0)
        storedAltitudeTarget_ = feet + kAltitudeOffset;
}

void ServerAutopilot::apMcpAirSpeed(float knots)
{
    mcpAirSpeed_ = knots;
    if (knots != static_cast<float>(links_.sim.SimApAirspeed))
        links_.lamps().apAirSpeed(knots);
}

void ServerAutopilot::apAirSpeed(float knots)
{
    if (knots == airSpeed_)
        return;
    airSpeed_ = knots;
    at_->apAirSpeed(knots);
    ApMachNumber(0);
    if (links_.sim.SimApMach != 0) {
        links_.lamps().ApMachNumber(0);
        links_.lamps().apMachNumberHold(static_cast<float>(at_->apChangeover()));
    }
}

// Mach hold steers by an airspeed target; the Mach window stays as set.
void ServerAutopilot::SetSpeedTargetKeepingMach(float knots)
{
    airSpeed_ = knots;
    at_->apAirSpeed(knots);
}

void ServerAutopilot::ApMachNumber(float mach)
{
    mach_ = mach;
    at_->ApMachNumber(mach);
}

void ServerAutopilot::apVertSpeed(float feetPerMinute)
{
    float v = feetPerMinute;
    if (!(v > -7900 && v < 6000))
        v = v > 0 ? 6000.0f : -8000.0f;
    vertSpeed_ = static_cast<float>(std::floor(static_cast<double>(v) * 100) / 100);
    if (static_cast<double>(v) != static_cast<double>(links_.sim.SimApVertSpeed)) {
        links_.lamps().apVertSpeed(vertSpeed_);
        storedAltitudeTarget_ = kAltitudeOffset + apMcpAltitude();
    }
}

void ServerAutopilot::apBank(float degrees) { bank_ = degrees > bankLimit_ ? static_cast<float>(bankLimit_) : degrees; }

void ServerAutopilot::apTurnRate(float rate)
{
    turnRate_ = rate;
    bank_ = BankForRate(rate);
}

float ServerAutopilot::BankForRate(float rate) const
{
    const float bank = static_cast<float>(std::atan(links_.sim.TrueAirspeed * rate / 374.714f) * 57.295777918682);
    if (bank > bankLimit_)
        return static_cast<float>(bankLimit_);
    if (bank == 0)
        return 5;
    return bank;
}

void ServerAutopilot::apBankLimit(float degrees) { bankLimit_ = CInt(degrees); }
