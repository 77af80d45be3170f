#pragma once
#include <QByteArray>
#include <cstdint>

class ServerObjects;

// What the record carries of the server's own autopilot, autothrottle and
// flight guidance, read once per cycle through their interfaces
// (server/state/Guidance.h). Mode texts are empty until the guidance set-up
// ran; the record sends an empty text as an empty word.
struct GuidanceFields {
    // ApFlags1
    int16_t apAirspeedHoldByPitch = 0;
    int16_t apAltitudeHold = 0;
    int16_t apGlideslopeHold = 0;
    int16_t apAttitudeHold = 0;
    int16_t apBackCourseHold = 0;
    int16_t apHeadingHold = 0;
    int16_t apLocalizerHold = 0;
    int16_t apAirspeedHoldByRpm = 0;
    // ApFlags2
    int16_t apMaster = 0;
    int16_t apCmdLeft = 0;
    int16_t apCwsLeft = 0;
    int16_t apCmdRight = 0;
    int16_t apNav1Hold = 0;
    int16_t apVSpeedHold = 0;
    int16_t apRpmHold = 0;
    int16_t apCwsRight = 0;
    // ApFlags3 (besides the simulator's auto-coordination)
    int16_t apAutoThrottle = 0;
    int16_t apToGa = 0;
    int16_t apChangeover = 0;
    int16_t apMachNumberHoldByRpm = 0;
    int16_t LNAV = 0;
    int16_t VNAV = 0;
    int16_t apLevelChange = 0;
    int16_t apApproachHold = 0;
    // Windows and targets.
    float apMcpAltitude = 0;
    float apCourse = 0;
    float ApMachNumber = 0;
    float apMcpAirSpeed = 0;
    float apVertSpeed = 0;
    float apRpm = 0;
    // Guidance.
    int16_t LnavCriteria = 0;
    int16_t MessageId = 0;
    int16_t PhaseOfFlightEnum = 0;
    float DxToNextWaypoint = 0;
    float CrsToNextWaypoint = 0;
    QByteArray ATEngagedMode;
    QByteArray RollEngagedMode;
    QByteArray PitchEngagedMode;
    QByteArray RollArmedMode;
    QByteArray PitchArmedMode;
    QByteArray CwsRollEngagedMode;
    QByteArray CwsPitchEngagedMode;
    QByteArray AutopilotMode;
    int16_t Minimums = 0;
    QByteArray ActiveWpt;  // as stored, blanks included
};

// The current values of the server's guidance objects.
GuidanceFields ReadGuidanceFields(ServerObjects& objects);

// The three flag words of the record (positions 128 to 130). The third takes
// the simulator's auto-coordination switch at bit value 4 and, on an X-Plane
// link, the autothrottle's Mach hold in place of the changeover at 8.
int16_t ApFlags1(const GuidanceFields& g);
int16_t ApFlags2(const GuidanceFields& g);
int16_t ApFlags3(const GuidanceFields& g, int16_t autoCoordination, bool xPlane);
