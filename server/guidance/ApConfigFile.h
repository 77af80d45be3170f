#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// The autopilot tuning of section "ApConfig" of an aircraft file, as the
// server reads it under its own key names. A key that is missing keeps the
// value the autopilot had; a value that is not a number, or one outside the
// range its law flies (`RangeText`), is refused and named in `Errors`, and
// its value is kept as well. The N1-to-throttle curve's three terms are also
// judged together: a curve whose throttle does not rise over the engine's
// range refuses all three.
class ApConfigFile {
public:
    enum Key {
        TurningRangeVor,
        TurningRangeWpt,
        RollControlFactor,
        PitchControlfactor,
        ClimbPitchFactor,
        PitchSensitivity,
        VspeedSensitivity,
        ThrottleControlFactor,
        MaxBankCourseDeviation,
        BankLimitLowAltitude,
        BankLimitHighAltitude,
        MaxTrackOffset,
        N1ToThr0,
        N1ToThr1,
        N1ToThr2,
        // The airframe's own figures, 0 when the file has none: trim given
        // back per degree of pitch moved and unit of PitchControlfactor (an
        // airframe whose trim sets the angle of attack needs it), and
        // RollTime: the seconds from a new heading 90 degrees off (HDG SEL at
        // the cruise speed) until the bank reaches 24 degrees.
        PitchRateDamping,
        RollTime,
        // The climb N1 of an aircraft without a preset, until a performance
        // row gives the flight's own (percent).
        ClimbN1,
        // The most the autothrottle moves the throttle in a second (percent),
        // 0 for no limit: a piston engine answers its throttle at once, and a
        // speed law made for a jet's spool-up then swings it end to end.
        ThrottleRate,
        // 0 ends the pitch trim's fine term near the target (an airframe
        // whose trim sets the angle of attack); 1, the default, keeps it.
        PitchFineTrim,
        // The share of the roll law's aileron trim that is kept and held on
        // each second (0, the default: none): an airframe that needs
        // aileron to fly its wings level (a single's engine pulls it to the
        // left) is then flown with a small roll gain, which a slow
        // simulator's late frames do not rock, and no bank left standing.
        RollTrimIntegral,
        // 1: a coming turn's radius is the one its bank flies at the true
        // airspeed, and the turn begins half the roll time early, nothing
        // more; 0, the default: the radius of a turn at 1.5 degrees a
        // second and 10 s of flight more, as a jet's turn at 25 degrees
        // takes, which a light single turning at 4 degrees a second flies
        // a mile inside the corner.
        TurnRadiusFromBank,
        // The share of the trim loop's gain that still adds the pitch error
        // up inside the fine band near the target under ALT HOLD (0, the
        // default: none).
        // On an airframe whose trim sets the angle of attack a trim left
        // still there holds a climb or a sink of some tens of feet a minute
        // that the altitude law asks too little pitch to take out: the
        // aircraft hung 25-50 ft off its altitude.
        PitchFineIntegral,
        // Within 50 ft of its altitude ALT HOLD also asks the vertical speed
        // that would close the error in this many seconds, and within 300 ft
        // while the aircraft moves away from it (0, the default: nothing
        // more). The law's own bands ask a few feet a minute there,
        // and within 20 ft only that the vertical speed stops.
        LevelOffTime,
        // The elevator trim (units of the simulator's 16383) ALT HOLD takes
        // off for each knot the speed gains, and puts on for each it loses
        // (0, the default: none). An airframe flies level at a smaller angle
        // of attack the faster it goes; a trim loop that waits for the climb
        // to show lets an autothrottle's speed change climb hundreds of feet.
        SpeedTrim,
        // Speed on pitch builds its corrections on its own last pitch target,
        // held within this many degrees of the present pitch, and inside its
        // small band also corrects a speed that runs away from the target (0,
        // the default: every correction is built on the present pitch, and
        // inside the band only a speed closing on the target is corrected).
        // On an airframe whose trim sets the angle of attack a target a
        // tenth of a degree above the pitch moves the attitude too slowly to
        // show: the climb ran 6-7 kt fast with the pitch standing still.
        SpeedPitchLead,
        // Knots off the speed target within which the trim of SpeedTrim no
        // longer follows the speed (0, the default: it follows all the way). On a
        // jet a trim that follows the speed's swings around the target takes
        // away the lift that brings the phugoid back (the 737-JSB flies 2); a
        // light single's trim, that moves the elevator at once, follows best
        // all the way.
        SpeedTrimBand,
        // The elevator trim (units of the simulator's 16383) ALT HOLD takes
        // off for each percent the throttle goes up, and puts on for each it
        // comes down, while the speed is more than SpeedTrimBand off its
        // target (0, the default: none). Engines below the wing pitch the
        // nose up with their thrust: the 737-JSB climbed 70 ft while its
        // autothrottle ran a speed change at full thrust.
        ThrustTrim,
        // The knots a second of acceleration that one percent of throttle
        // gives at once, on an engine whose thrust follows its throttle at
        // once (a piston engine's); 0, the default: a jet's, whose spool-up
        // the speed law's trend term is weighted for. Near its target the
        // law then moves the throttle by the share of a step of what brings
        // the speed's trend to the one it wants, reached in about 3 s: the
        // jet's weight swung the c172p's throttle 7-8 % at its rate limit
        // every 11 s.
        ThrottleAnswer,
        // Feet off its altitude within which a level change is acquired at
        // once, whatever its vertical speed (1000, the default); beyond it
        // the level change climbs or descends, and the acquire comes when
        // the vertical speed would reach the altitude in 30 s. A light
        // single climbs 500-700 ft a minute at a pitch near its level one:
        // acquired from 1,000 ft below, its acquire pitched it down (-1
        // degree) and flew the sink on (the C172P's 300: within it ALT HOLD
        // takes over at the acquire's first step).
        CaptureRange,
        // The share of the trim loop's gain that ALT HOLD adds up also while
        // the pitch creeps toward its target the way the trim of SpeedTrim
        // moves it (down as the speed gains, up as it loses), as long as that
        // trim follows the speed on its way (0, the default: the trim is
        // added only while the pitch does not move toward it). The speed's
        // trim moves the pitch slowly toward a target the altitude law sets
        // beyond it; a loop that waits while the pitch moves left the climb
        // standing: the 737-JSB climbed 150 ft a minute for 15 s at the end
        // of an autothrottle's speed change, 65 ft over its altitude. Added
        // on a creep either way, the pitch swung every 15 s.
        CreepTrim,
        // The elevator trim (units of the simulator's 16383) ALT HOLD puts on
        // for each unit of load factor a bank asks beyond level flight (1 /
        // cos(bank) - 1), as the bank comes, and takes off as it goes (0, the
        // default: none). On an airframe whose trim sets the angle of attack
        // the loop that waits for the pitch to show let the 737-JSB sink
        // 400 fpm as it rolled into a 25 degree turn and climb 500-570 fpm
        // and up to 130 ft as it rolled out.
        BankTrim,
        // How many times the set turn rate LNAV flies its turns at, the bank
        // limit holding, while each turn's lead is still reckoned at the set
        // rate (0, the default: at the set rate). An aircraft that takes
        // seconds to roll into its bank begins the turn later than its lead
        // assumes and would end it outside the new leg; the steeper bank
        // makes that up, more the greater the turn, and no waypoint is
        // sequenced earlier. The c172p at 90 kt makes rate one at 14-15
        // degrees of bank and took 7 s to reach it: it rolled out of a 60
        // degree turn 0.13-0.17 NM outside the new leg.
        LnavTurnRate,
        // 0 ends the pitch trim's fine term near the target under ALT HOLD
        // only, as PitchFineTrim=0 does in every mode; 1, the default, keeps
        // it. Left near the target, pitch errors of a tenth of a degree or
        // two stood on the 737-JSB, and ALT HOLD swung it every 37-40 s by
        // 80-130 fpm, which its autothrottle followed with 3-4 % of throttle;
        // ended in every mode, its level change's climb on speed ran 1.3 kt
        // further off its speed.
        AltHoldFineTrim,
        // The seconds the engines' N1 takes to go 63 % of the way to its new
        // value after a throttle step of 35 % at the cruise speed (down from
        // a trim above 60 %) (0, the default: 2 s, a narrow-body jet's). The autothrottle moves the
        // throttle no faster than such engines can follow: a speed law made
        // for a 2 s spool-up swung a heavy jet's 8 s engines' throttle 20-53 %
        // every 24 s.
        SpoolTime,
        KeyCount
    };

    // The key's name in the file.
    static QString Name(Key key);
    // The values the key's law flies: "above 0 to 4", "from 0 to 30".
    static QString RangeText(Key key);
    // Reads the section from the file's bytes; the 16-bit keys are rounded
    // (halves to even).
    static ApConfigFile Parse(const QByteArray& fileBytes);

    const std::optional<double>& Value(Key key) const { return values_.at(key); }
    const QStringList& Errors() const { return errors_; }
    // The keys each error refused, in the order of `Errors`.
    const std::vector<std::vector<Key>>& ErrorKeys() const { return errorKeys_; }

private:
    std::array<std::optional<double>, KeyCount> values_;
    QStringList errors_;
    std::vector<std::vector<Key>> errorKeys_;
};
