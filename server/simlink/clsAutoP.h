#pragma once
#include <array>
#include <cstdint>

class clsFSUIPC;

// Writer for the simulator's built-in autopilot (offsets 0x07BC..0x0810) and
// the lamps of a simulator-side MCP. Every member is one synchronous write;
// a value that does not fit its field raises an overflow error and writes
// nothing.
class clsAutoP {
public:
    // Lamp indices of apMcpModes, 1..22.
    enum Lamp : int16_t {
        LampLvlChg = 1,
        LampLnav,
        LampVnav,
        LampCmdA,
        LampCmdB,
        LampCwsA,
        LampCwsB,
        LampChangeover,
        LampAt,
        LampToGa,
        LampAp,
        LampIntv,
        LampExec,
        LampHoldIas,
        LampHoldMach,
        LampHoldAlt,
        LampHoldHdg,
        LampHoldNav1,
        LampHoldLoc,
        LampHoldGs,
        LampHoldVs,
        LampHoldN1
    };

    explicit clsAutoP(clsFSUIPC& link) : link_(link) {}

    void apMaster(float value);
    void apWingLeveller(float value);
    void apNav1Hold(float value);
    void apHeadingHold(float value);
    void apHeading(float degrees);
    void apAltitudeHold(float value);
    void apAltitude(float feet);
    void apAttitudeHold(float value);
    void apAirspeedHold(float value);
    void apAirSpeed(float knots);
    void apMachNumberHold(float value);
    void ApMachNumber(float mach);
    void apVSpeedHold(float value);
    void apVertSpeed(float feetPerMinute);
    void apGlideslopeHold(float value);
    void apLocalizerHold(float value);
    void apBackCourseHold(float value);
    void apYawDamper(float value);
    void apToGa(float value);
    void apAutoThrottle(float value);
    void apRpm(float value);
    // Lights or clears lamp `index` while lamp writing is on. A lamp whose
    // offset was never set is skipped: offset 0 is no lamp.
    void apMcpModes(int16_t index, int16_t value);

    void Offset_LVLCH(int32_t v) { LampOffset(LampLvlChg, v); }
    void Offset_LNAV(int32_t v) { LampOffset(LampLnav, v); }
    void Offset_VNAV(int32_t v) { LampOffset(LampVnav, v); }
    void Offset_CMDL(int32_t v) { LampOffset(LampCmdA, v); }
    void Offset_CMDR(int32_t v) { LampOffset(LampCmdB, v); }
    void Offset_CWSL(int32_t v) { LampOffset(LampCwsA, v); }
    void Offset_CWSR(int32_t v) { LampOffset(LampCwsB, v); }
    void Offset_CO(int32_t v) { LampOffset(LampChangeover, v); }
    void Offset_AT(int32_t v) { LampOffset(LampAt, v); }
    void Offset_TOGA(int32_t v) { LampOffset(LampToGa, v); }
    void Offset_AP(int32_t v) { LampOffset(LampAp, v); }
    void Offset_INTV(int32_t v) { LampOffset(LampIntv, v); }
    void Offset_EXEC(int32_t v) { LampOffset(LampExec, v); }
    void Offset_HOLDIAS(int32_t v) { LampOffset(LampHoldIas, v); }
    void Offset_HOLDMACH(int32_t v) { LampOffset(LampHoldMach, v); }
    void Offset_HOLDALT(int32_t v) { LampOffset(LampHoldAlt, v); }
    void Offset_HOLDHDG(int32_t v) { LampOffset(LampHoldHdg, v); }
    void Offset_HOLDNAV1(int32_t v) { LampOffset(LampHoldNav1, v); }
    void Offset_HOLDLOC(int32_t v) { LampOffset(LampHoldLoc, v); }
    void Offset_HOLDGS(int32_t v) { LampOffset(LampHoldGs, v); }
    void Offset_HOLDVS(int32_t v) { LampOffset(LampHoldVs, v); }
    void Offset_HOLDN1(int32_t v) { LampOffset(LampHoldN1, v); }
    void Do_Write_Offsets(int32_t v) { doWriteOffsets_ = v; }

    int32_t Do_Write_Offsets() const { return doWriteOffsets_; }
    // Stores the offset of lamp index 1..22 (others are ignored).
    void LampOffset(int index, int32_t offset);
    int32_t LampOffset(int index) const;

private:
    void Switch(int32_t offset, float value);
    void Word(int32_t offset, int32_t whole);

    clsFSUIPC& link_;
    std::array<int32_t, 23> lampOffsets_{};
    int32_t doWriteOffsets_ = 0;
};
