#include "PointMassAircraft.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kG = 9.80665;
constexpr double kKnot = 1852.0 / 3600;  // metres per second
constexpr double kTwo32 = 4294967296.0;
// Full elevator trim holds this pitch; the attitude follows the trim with a
// lag, as a trimmed aircraft settles.
constexpr double kPitchPerTrim = 20.0 / 16383;
constexpr double kPitchLag = 2.5;  // s
// Roll rate per radian of aileron trim.
constexpr double kRollPerTrim = 45;  // degrees per second
// The airframe: angle of attack for no trim and per trim unit; level flight
// at 250 kt takes 2.5 degrees. The short period of the angle of attack and
// its damping.
constexpr double kAlphaAtNoTrim = -1.0;
constexpr double kAlphaPerTrim = 10.0 / 16383;

uint32_t Angle(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360;
    return static_cast<uint32_t>(std::llround(d / 360 * kTwo32) & 0xFFFFFFFFll);
}

// -180..180
double Folded(double degrees) { return std::fmod(std::fmod(degrees, 360.0) + 540, 360.0) - 180; }

uint16_t Word(double v) { return static_cast<uint16_t>(std::lround(v) & 0xFFFF); }

// The server's own curve of N1 against throttle.
constexpr double kCurveA = -0.00198213, kCurveB = 0.9820824, kCurveC = 23.03027;
}  // namespace

double PointMassAircraft::N1For(double throttlePercent) const
{
    if (figures.idleN1 > 0)
        return figures.idleN1 + (100 - figures.idleN1) * throttlePercent / 100;
    return kCurveA * throttlePercent * throttlePercent + kCurveB * throttlePercent + kCurveC;
}

double PointMassAircraft::ThrottleFor(double n1Now) const
{
    if (figures.idleN1 > 0)
        return (n1Now - figures.idleN1) * 100 / (100 - figures.idleN1);
    const double c = kCurveC - n1Now;
    return (-kCurveB + std::sqrt(kCurveB * kCurveB - 4 * kCurveA * c)) / (2 * kCurveA);
}

void PointMassAircraft::Install(FakeSimulator& sim)
{
    integrated_ = clock_;
    sim.image.SetU8(0x0AEC, 2);
    sim.beforeExchange = [this](FakeSimulator& s) { Integrate(s); };
    Publish(sim);
}

double PointMassAircraft::DensityRatio() const
{
    const double h = std::min(altitude, 36089.0);
    double sigma = std::pow(1 - 6.8756e-6 * h, 4.2559);
    if (altitude > 36089)
        sigma *= std::exp(-(altitude - 36089) / 20806);
    return sigma;
}

// A phugoid of period T at speed V takes a lift growing with V^n, n =
// (2 pi V / (g T))^2: a change of speed bends the path n g dV / V^2.
double PointMassAircraft::LiftExponent() const
{
    if (liftExponent_ == 0) {
        liftExponent_ = 2;
        if (figures.phugoidPeriod > 0) {
            const double v = figures.levelSpeed / std::sqrt(DensityRatio()) * kKnot;
            liftExponent_ = std::pow(2 * kPi * v / (kG * figures.phugoidPeriod), 2);
        }
    }
    return liftExponent_;
}

double PointMassAircraft::LevelAlpha() const { return LevelAlphaAt(ias()); }

double PointMassAircraft::LevelAlphaAt(double iasNow, double load) const
{
    const double q = std::max(iasNow, figures.levelSpeed * 0.24) / figures.levelSpeed;
    return figures.levelAlpha * load / std::pow(q, LiftExponent());
}

double PointMassAircraft::ThrustAt(double n1Now) const
{
    const double lapse = figures.thrust * std::pow(DensityRatio(), 0.6);
    const double share = figures.idleN1 > 0 ? std::clamp((n1Now - figures.idleN1) / (100 - figures.idleN1), 0.0, 1.0)
                                            : std::clamp((n1Now - 23) / 78.4, 0.0, 1.0);
    return lapse * (figures.thrustBySquare ? share * share : share);
}

double PointMassAircraft::LevelDragAt(double iasNow, double load) const
{
    const double q = std::max(iasNow, figures.levelSpeed * 0.24) / figures.levelSpeed;
    return figures.drag * (0.055 * q * q + 0.025 * load * load / (q * q));
}

// Level flight's thrust is its drag; what that thrust pitches is trimmed too.
double PointMassAircraft::LevelTrimAt(double iasNow, double load) const
{
    const double thrustAlpha = figures.thrustPitch * LevelDragAt(iasNow, load);
    return (LevelAlphaAt(iasNow, load) - kAlphaAtNoTrim - thrustAlpha) / kAlphaPerTrim;
}

double PointMassAircraft::TrimPerThrottlePercent() const
{
    const double more = ThrustAt(N1For(throttle + 1)) - ThrustAt(N1For(throttle));
    return figures.thrustPitch * more / kAlphaPerTrim;
}

void PointMassAircraft::SetLevelThrust()
{
    const double q = std::max(ias(), figures.levelSpeed * 0.24) / figures.levelSpeed;
    const double drag = figures.drag * (0.055 * q * q + 0.025 / (q * q));
    const double thrustShare = drag / (figures.thrust * std::pow(DensityRatio(), 0.6));
    const double share = figures.thrustBySquare ? std::sqrt(thrustShare) : thrustShare;
    n1 = figures.idleN1 > 0 ? figures.idleN1 + (100 - figures.idleN1) * share : 23 + 78.4 * share;
    throttle = ThrottleFor(n1);
}

double PointMassAircraft::TrimHolding(double pitchNow) const
{
    if (!airframe)
        return pitchNow / kPitchPerTrim;
    return (LevelAlpha() - kAlphaAtNoTrim - figures.thrustPitch * ThrustAt(n1)) / kAlphaPerTrim;
}

double PointMassAircraft::ias() const { return tas * std::sqrt(DensityRatio()); }

double PointMassAircraft::mach() const
{
    const double t = 288.15 - 0.0019812 * std::min(altitude, 36089.0);
    return tas / (661.47 * std::sqrt(t / 288.15));
}

void PointMassAircraft::Integrate(FakeSimulator& sim)
{
    const auto readControls = [&] {
        aileronTrim_ = sim.image.F64(0x2EB0);
        const int rawTrim = sim.image.U16(0x0BC0);
        elevatorTrim_ = rawTrim > 16383 ? rawTrim - 65536 : rawTrim;
        const int rawThrottle = sim.image.U16(0x088C);
        throttleSet_ = std::clamp((rawThrottle > 32767 ? rawThrottle - 65536 : rawThrottle) / 163.84, 0.0, 100.0);
        latched_ = true;
    };
    if (!controlsAtFrames || !latched_)
        readControls();
    throttle = throttleSet_;
    // Fine steps keep the integration stable whatever the test's step.
    while (integrated_ + 1e-9 < clock_) {
        const double dt = std::min(0.02, clock_ - integrated_);
        Step(dt, aileronTrim_, elevatorTrim_);
        integrated_ += dt;
    }
    if (clock_ + 1e-9 < nextFrame_)
        return;
    nextFrame_ = clock_ + (frameGapHigh > 0 ? std::uniform_real_distribution<double>(frameGapLow, frameGapHigh)(frames_)
                                            : frameEvery);
    if (controlsAtFrames)
        readControls();
    Publish(sim);
}

void PointMassAircraft::Step(double dt, double aileronTrim, double elevatorTrim)
{
    n1 += (N1For(throttle) - n1) * std::min(1.0, dt / figures.engineLag);
    const double iasNow = ias();
    const double thrust = ThrustAt(n1);
    const double q = std::max(iasNow, figures.levelSpeed * 0.24) / figures.levelSpeed;
    const double drag = figures.drag * (0.055 * q * q + 0.025 / (q * q));

    if (onGround) {
        // The take-off roll; the pilot rotates at 145 kt and the aircraft
        // flies off at 155 kt.
        bank = 0;
        const double friction = 0.015;
        tas += (thrust - friction - 0.2 * drag) * kG * dt / kKnot;
        tas = std::max(tas, 0.0);
        pitch = iasNow > 145 ? std::min(pitch + 2.5 * dt, 8.0) : 0;
        vs_ = 0;
        if (iasNow > 155) {
            onGround = false;
            vs_ = 600;
        }
    } else if (airframe) {
        if (!settled_) {
            alpha_ = LevelAlpha();
            gamma_ = (pitch - alpha_) * kDeg;
            settled_ = true;
        }
        const double rollCommand = std::clamp(-figures.rollPerTrim * (aileronTrim - figures.levelAileronTrim),
                                              -figures.maxRollRate, figures.maxRollRate) -
                                   figures.bankReturn * bank;
        rollRate_ += (rollCommand - rollRate_) * std::min(1.0, dt / figures.rollLag);
        bank = std::clamp(bank + rollRate_ * dt, -90.0, 90.0);
        const double alphaTrim = kAlphaAtNoTrim + elevatorTrim * kAlphaPerTrim + figures.thrustPitch * thrust;
        const double w = figures.pitchFrequency;
        alphaRate_ += (w * w * (alphaTrim - alpha_) - 2 * figures.pitchDamping * w * alphaRate_) * dt;
        alpha_ += alphaRate_ * dt;
        // Lift grows with the angle of attack and the dynamic pressure; what
        // it gives beyond the weight's share bends the flight path.
        const double load = std::pow(q, LiftExponent()) * alpha_ / figures.levelAlpha;
        const double v = tas * kKnot;
        gamma_ += kG / std::max(v, 1.0) * (load * std::cos(bank * kDeg) - std::cos(gamma_)) * dt;
        pitch = gamma_ / kDeg + alpha_;
        const double airframeDrag = figures.drag * (0.055 * q * q + 0.025 * load * load / (q * q));
        vs_ = v * std::sin(gamma_) * 60 / 0.3048;
        tas += ((thrust - airframeDrag) * kG - kG * std::sin(gamma_)) * dt / kKnot;
        tas = std::max(tas, figures.minimumSpeed);
        altitude += vs_ / 60 * dt;
        heading -= figures.turnShare * kG * std::tan(bank * kDeg) / std::max(v, 1.0) / kDeg * dt;
        heading = std::fmod(heading + 360, 360.0);
    } else {
        bank -= kRollPerTrim * aileronTrim * dt;
        bank = std::clamp(bank, -60.0, 60.0);
        const double trimmedPitch = elevatorTrim * kPitchPerTrim;
        pitch += (trimmedPitch - pitch) * std::min(1.0, dt / kPitchLag);
        // Slower flight needs more angle of attack, and a bank more still.
        const double alpha = 2.5 / (q * q) / std::max(0.5, std::cos(bank * kDeg));
        const double gamma = (pitch - alpha) * kDeg;
        const double v = tas * kKnot;
        vs_ = v * std::sin(gamma) * 60 / 0.3048;
        tas += ((thrust - drag) * kG - kG * std::sin(gamma)) * dt / kKnot;
        tas = std::max(tas, 80.0);
        altitude += vs_ / 60 * dt;
        // Left bank turns left.
        heading -= kG * std::tan(bank * kDeg) / std::max(v, 1.0) / kDeg * dt;
        heading = std::fmod(heading + 360, 360.0);
    }
    // Over the ground: the air's motion plus the wind's, which blows from
    // `windFrom`.
    const double v = tas * kKnot;
    double north = v * std::cos(heading * kDeg) - windSpeed * kKnot * std::cos(windFrom * kDeg);
    double east = v * std::sin(heading * kDeg) - windSpeed * kKnot * std::sin(windFrom * kDeg);
    if (onGround && tas == 0)
        north = east = 0;
    groundSpeed_ = std::hypot(north, east) / kKnot;
    if (groundSpeed_ > 1)
        track_ = std::fmod(std::atan2(east, north) / kDeg + 360, 360.0);
    lat += north * dt / 1852 / 60;
    lon += east * dt / 1852 / 60 / std::cos(lat * kDeg);
}

// Deviation from the localizer's course line, full scale at 2.5 degrees;
// positive when the course lies to the right.
int16_t PointMassAircraft::LocalizerNeedle() const
{
    if (!ils.on)
        return 0;
    const double dn = (lat - ils.lat) * 60;
    const double de = (lon - ils.lon) * 60 * std::cos(lat * kDeg);
    const double bearingFromThreshold = std::atan2(de, dn) / kDeg;
    // Inbound, the aircraft lies on the reciprocal of the course.
    double off = std::fmod(bearingFromThreshold - (ils.course + 180) + 540, 360.0) - 180;
    return static_cast<int16_t>(std::clamp(off / 2.5 * 127, -127.0, 127.0));
}

// Negative when the glideslope (3 degrees) is above the aircraft.
int16_t PointMassAircraft::GlideslopeNeedle() const
{
    if (!ils.on)
        return 0;
    const double dn = (lat - ils.lat) * 60;
    const double de = (lon - ils.lon) * 60 * std::cos(lat * kDeg);
    const double feet = std::hypot(dn, de) * 6076.12;
    const double angle = std::atan2(altitude - ils.elevation, std::max(feet, 1.0)) / kDeg;
    return static_cast<int16_t>(std::clamp((angle - 3) / 0.7 * 127, -127.0, 127.0));
}

// The radial the aircraft is on: its magnetic bearing from the station.
double PointMassAircraft::VorRadial() const
{
    const double dn = (lat - vor.lat) * 60;
    const double de = (lon - vor.lon) * 60 * std::cos(lat * kDeg);
    return std::fmod(std::atan2(de, dn) / kDeg - magVariation + 720, 360.0);
}

// TO once the radial lies more than 90 degrees from the course; either way
// the needle senses as the course is flown.
bool PointMassAircraft::VorTo() const { return std::fabs(Folded(VorRadial() - vor.course)) > 90; }

double PointMassAircraft::VorDeviation() const
{
    return VorTo() ? Folded(VorRadial() - 180 - vor.course) : Folded(vor.course - VorRadial());
}

int16_t PointMassAircraft::VorNeedle() const
{
    if (!vor.on)
        return 0;
    return static_cast<int16_t>(std::clamp(VorDeviation() / 10 * 127, -127.0, 127.0));
}

double PointMassAircraft::VorGroundDistance() const
{
    return std::hypot((lat - vor.lat) * 60, (lon - vor.lon) * 60 * std::cos(lat * kDeg));
}

double PointMassAircraft::VorCrossTrack() const { return VorGroundDistance() * std::sin(VorDeviation() * kDeg); }

void PointMassAircraft::Publish(FakeSimulator& sim) const
{
    OffsetImage& m = sim.image;
    m.SetF64(0x0310, publishesClock ? clock_ : 0);
    m.SetU32(0x0564, static_cast<uint32_t>(static_cast<int32_t>(std::lround(lat * 111130.53125))));
    m.SetU32(0x056C, static_cast<uint32_t>(std::llround((lon < 0 ? lon + 360 : lon) * 11930464.7111111)));
    const double metres = altitude / 3.28115;
    const double whole = std::floor(metres);
    m.SetU32(0x0574, static_cast<uint32_t>(static_cast<int64_t>(whole)));
    m.SetU32(0x0570, static_cast<uint32_t>((metres - whole) * kTwo32));
    m.SetU32(0x0578, Angle(-pitch));
    m.SetU32(0x057C, Angle(bank));
    m.SetU32(0x0580, Angle(heading));
    m.SetU16(0x02A0, Word(std::fmod(magVariation + 360, 360.0) / 360 * 65536));
    m.SetU32(0x02B4, static_cast<uint32_t>(groundSpeed_ * kKnot * 65536));
    m.SetU32(0x02B8, static_cast<uint32_t>(tas * 128));
    m.SetU32(0x02BC, static_cast<uint32_t>(ias() * 128));
    const double vsRaw = vs_ * 0.3048 / 60 * 256;
    m.SetU16(0x02C8, Word(vsRaw < 0 ? vsRaw + 65535 : vsRaw));
    m.SetU16(0x11C6, Word(mach() * 20480));
    m.SetU16(0x0366, onGround ? 1 : 0);
    m.SetU16(0x0B4C, Word(groundElevation / 3.28115));
    const double oat = 15 - 0.0019812 * std::min(altitude, 36089.0);
    m.SetU16(0x0E8C, Word(oat < 0 ? oat * 256 + 65535 : oat * 256));
    m.SetU16(0x0E90, Word(windSpeed));
    m.SetU16(0x0E92, Word(windFrom / 360 * 65536));
    for (uint32_t e = 0; e < 2; ++e) {
        m.SetU16(0x0898 + 0x98 * e, Word(n1 * 16384 / 100));
        const double raw = throttle * 163.84;
        m.SetU16(0x088C + 0x98 * e, Word(raw));
    }
    if (ils.on) {
        const int16_t needle = LocalizerNeedle();
        const int16_t gs = GlideslopeNeedle();
        m.SetU8(0x0C48, static_cast<uint8_t>(needle));
        m.SetU8(0x0C49, static_cast<uint8_t>(gs));
        m.SetU8(0x0C4B, 1);
        m.SetU8(0x0C4C, 1);  // the glideslope received
        m.SetU16(0x0870, Word(std::fmod(ils.course + 180, 360.0) * 65535 / 360));
        m.SetU16(0x0872, 64990);  // a glideslope of 3 degrees
    }
    if (vor.on) {
        // No localizer and no glideslope; the DME reads the slant range as
        // its four characters, "nn.n" or "nnn.".
        m.SetU8(0x0C48, static_cast<uint8_t>(VorNeedle()));
        m.SetU8(0x0C49, 0);
        m.SetU8(0x0C4B, VorTo() ? 1 : 2);
        m.SetU8(0x0C4C, 0);
        m.SetU16(0x0C4E, Word(vor.course));
        m.SetU16(0x0C50, Word(VorRadial() / 360 * 65536));
        m.SetU16(0x0870, 0);
        m.SetU16(0x0872, 0);
        const double slant = std::hypot(VorGroundDistance(), altitude / 6076.12);
        char dme[8];
        std::snprintf(dme, sizeof dme, slant < 99.95 ? "%4.1f" : "%3.0f.", std::min(slant, 999.0));
        m.SetBytes(0x0C29, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(dme), 4));
    }
}
