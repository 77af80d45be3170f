#pragma once
#include <cstdint>
#include <random>

#include "server/simlink/FakeTransport.h"

// A small twin jet as a point mass for the closed-loop tests: the server's
// trim and throttle writes steer it, it flies on a clock the test advances,
// and before every exchange of the in-process simulator it writes what the
// data cycle decodes (position, attitude, speeds, engines, NAV1).
//
// Conventions are the simulator's: bank positive to the left, headings true,
// the aileron trim in radians, the elevator trim -16383..16383.
class PointMassAircraft {
public:
    struct Localizer {
        bool on = false;
        double lat = 0, lon = 0;  // threshold
        float course = 0;         // inbound, true
        double elevation = 0;     // feet
    };
    // NAV1 tuned to a VOR instead: the needle shows the aircraft's bearing
    // from the station against the selected course, the flag TO or FROM.
    struct Vor {
        bool on = false;
        double lat = 0, lon = 0;  // station
        double course = 0;        // selected (OBS), magnetic, as the station's radials
    };

    // Flown as an airframe instead of a point mass: the elevator trim sets
    // the angle of attack (so trim makes a pitch rate through the flight
    // path), with a short-period oscillation of the angle of attack and the
    // phugoid of speed against height; the roll rate follows the aileron
    // trim with a lag and is limited (the jet's: 25 degrees of bank take
    // about 8 s to level). Set before Install.
    bool airframe = false;
    // The airframe's own figures: a twin jet's unless set otherwise before
    // Install. A light single flies slower, so the same angle of attack bends
    // its flight path faster, and its piston engine answers the throttle at
    // once.
    struct Figures {
        double levelSpeed = 250;   // knots indicated, where level flight takes `levelAlpha`
        double levelAlpha = 2.5;   // degrees
        double minimumSpeed = 80;  // knots true: the model's floor
        double thrust = 0.34;      // full thrust over weight at sea level
        double engineLag = 2.0;    // s
        // The airframe's roll: its rate per radian of aileron trim and at
        // most, the lag of the roll mode, and the aileron trim that flies the
        // wings level (radians, right positive).
        double rollPerTrim = 45;  // degrees per second
        double maxRollRate = 4;   // degrees per second
        double rollLag = 1.0;     // s
        double levelAileronTrim = 0;
        // An airframe whose dihedral rolls it back toward wings level: the
        // roll rate that gives per degree of bank (1/s), so that it holds a
        // bank only on aileron into the turn (0: a bank stays as it is put).
        double bankReturn = 0;
        // The share of its bank's coordinated turn rate the airframe turns
        // at: one flown with no rudder slips and turns more slowly (1: a
        // coordinated turn).
        double turnShare = 1;
        // The phugoid's period at the level speed (s), through how steeply
        // the lift grows with the speed at a fixed angle of attack; 0 for the
        // lift of the square of the speed, whose period is the speed's own
        // (about 67 s at 250 kt and 10,000 ft).
        double phugoidPeriod = 0;
        // The pitch response: the short period's frequency (rad/s) and its
        // damping, as a light airframe answers quickly and a heavy one slowly.
        double pitchFrequency = 2.5;
        double pitchDamping = 0.5;
        // Engines hung below the wing: the angle of attack their thrust's
        // pitching moment adds, degrees per unit of thrust over weight (0:
        // the thrust does not pitch the airframe).
        double thrustPitch = 0;
        // Engines on a straight N1 line: N1 `idleN1` at throttle 0 and 100 at
        // full throttle, no thrust at idle, the thrust growing with the N1
        // above it (FlightGear's JSBSim jets: N1 30 + 0.7 per percent). 0:
        // the server's own curve, no thrust below N1 23.
        double idleN1 = 0;
        // The thrust grows with the square of the spool's share of the way
        // from idle to full, as JSBSim's turbines give it, rather than in
        // proportion to it.
        bool thrustBySquare = false;
        // Drag against the small twin's (lift over drag 12.5 at 250 kt).
        double drag = 1;
    } figures;
    // FlightGear's c172p: its ailerons roll it at about 74 degrees a second
    // at full travel at 90 kt, and its table gives three times the server's
    // radians of aileron trim, so a radian of it makes 222 degrees a second;
    // the roll mode settles in a tenth of a second. Against the engine's
    // left-turning pull it needs 0.022-0.029 of its aileron trim to fly
    // straight.
    static Figures LightSingle() { return {90, 4.5, 40, 0.12, 0.3, 222, 74, 0.1, 0.008}; }
    // A busy simulator's frames: what it publishes is renewed only this
    // often (seconds; 0 at every exchange), the flight model runs on between.
    double frameEvery = 0;
    // A loaded simulator's frames come at irregular times instead: each gap
    // drawn between these (seconds; none when the upper is 0).
    double frameGapLow = 0, frameGapHigh = 0;
    // The trims and the throttle written take effect at the simulator's next
    // frame, as a simulator that reads its inputs once a frame has them.
    bool controlsAtFrames = false;
    // Whether the image carries the simulated seconds (0 there when not).
    bool publishesClock = true;
    // The elevator trim, -16383..16383, that holds `pitch` level at the
    // present speed: the attitude itself for the point mass, the level
    // flight's angle of attack for the airframe.
    double TrimHolding(double pitchNow) const;
    // The airframe's own trim tables, as a flight model's trim gives them:
    // the angle of attack and the elevator trim that fly level at `ias` at
    // the present height, with the load factor `load` (a bank's 1 / cos).
    double LevelAlphaAt(double ias, double load = 1) const;
    double LevelTrimAt(double ias, double load = 1) const;
    // The trim the thrust's pitching moment takes per percent of throttle at
    // the present speed and throttle, as a flight model's trim gives it at a
    // fixed speed for a throttle change (0 when the thrust does not pitch).
    double TrimPerThrottlePercent() const;
    // The engines' N1 and throttle that hold the present speed level.
    void SetLevelThrust();
    // The N1 the engines settle at for a throttle position, and the throttle
    // for an N1.
    double N1For(double throttlePercent) const;
    double ThrottleFor(double n1Now) const;

    // Sets the hook; the aircraft flies until the simulator is gone.
    void Install(FakeSimulator& sim);
    // Moves the clock on; the next exchange integrates up to it.
    void Advance(double seconds) { clock_ += seconds; }
    // The simulated seconds so far, which the image also gives the server.
    double Clock() const { return clock_; }
    // Writes the state into the image now (for the first cycle).
    void Publish(FakeSimulator& sim) const;

    // State, free to set before the flight.
    double lat = 0, lon = 0;  // degrees
    double altitude = 10000;  // feet
    double tas = 250;         // knots
    double heading = 90;      // true degrees
    double pitch = 2;         // degrees, nose up
    double bank = 0;          // degrees, left positive
    double n1 = 60;           // percent, both engines
    double throttle = 50;     // percent, as last written
    double magVariation = 0;  // east positive
    double windSpeed = 0, windFrom = 0;
    double groundElevation = 0;  // feet
    bool onGround = false;
    Localizer ils;
    Vor vor;

    // Derived values of the last integration.
    double ias() const;
    double mach() const;
    double verticalSpeed() const { return vs_; }  // feet per minute
    double track() const { return track_; }
    int16_t LocalizerNeedle() const;
    int16_t GlideslopeNeedle() const;
    double VorRadial() const;  // magnetic bearing from the station
    bool VorTo() const;
    // Degrees off the selected course as seen from the station, positive
    // when the course lies to the right; the needle is full scale at 10.
    double VorDeviation() const;
    int16_t VorNeedle() const;
    double VorGroundDistance() const;  // NM
    double VorCrossTrack() const;      // NM to the course line, positive when it lies to the right

private:
    void Integrate(FakeSimulator& sim);
    void Step(double dt, double aileronTrim, double elevatorTrim);
    double DensityRatio() const;

    double LevelAlpha() const;
    // Thrust over weight the engines give at an N1 here, and the drag over
    // weight of level flight at `ias` with the load factor `load`.
    double ThrustAt(double n1Now) const;
    double LevelDragAt(double ias, double load) const;

    double clock_ = 0, nextFrame_ = 0;
    bool latched_ = false;
    double aileronTrim_ = 0, elevatorTrim_ = 0, throttleSet_ = 0;
    std::mt19937 frames_{172};
    // Airframe state: angle of attack and its rate (degrees), flight path
    // angle (radians), roll rate (degrees per second, left positive).
    bool settled_ = false;
    double alpha_ = 0, alphaRate_ = 0, gamma_ = 0, rollRate_ = 0;
    // How the lift grows with the speed: L ~ V^n, 2 unless a phugoid period
    // is set; taken at the height of the first look and kept.
    double LiftExponent() const;
    mutable double liftExponent_ = 0;
    double integrated_ = 0;
    double vs_ = 0, track_ = 90, groundSpeed_ = 250;
};
