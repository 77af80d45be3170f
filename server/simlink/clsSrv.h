#pragma once
#include <functional>

class clsFSUIPC;
class clsXAutoP;

// Writer for the flight controls and the fuel system.
class clsSrv {
public:
    // `autopilot` answers whether the own autopilot is engaged at each call.
    clsSrv(clsFSUIPC& link, std::function<clsXAutoP&()> autopilot) : link_(link), autopilot_(std::move(autopilot)) {}

    // Tank levels in percent; each is one 4-byte field, percent x 83886.08,
    // written whole.
    void CentPct(float percent);
    void LeftMainPct(float percent);
    void LeftAuxPct(float percent);
    void LeftTipPct(float percent);
    void RightMainPct(float percent);
    void RightAuxPct(float percent);
    void RightTipPct(float percent);
    void ElevatorPosition(float value);
    void AileronPosition(float value);
    void RudderPosition(float value);
    // Only while the own autopilot is engaged.
    void TrimPosition(float value);
    void AileronTrim(float value);
    void RudderTrim(float value);
    void AutoRudder(int value);
    void ApplyLeftBrake(float value);
    void ApplyRightBrake(float value);
    // Both brakes in one exchange.
    void ApplyBrakes(float value);
    void ApplyParkingBrake(float value);
    void ArmSpoiler(float value);
    void SpoilerPosition(float value);
    void FlapPosition(float value);
    void GearPosition(float value);
    void TankSelector(float value);
    void Crossfeed(float value);
    void PropSync(float value);
    void pitch(float value);

private:
    void Tank(int offset, float percent);
    void Integer(int offset, float value);
    void Long16(int offset, float value);
    void ByteField(int offset, double value);
    bool Engaged() const;

    clsFSUIPC& link_;
    std::function<clsXAutoP&()> autopilot_;
};
