#pragma once
#include <cstdint>

class clsFSUIPC;

// Writer for the simulator's engine levers and magnetos, one engine or all
// of them. Engine fields lie 0x98 bytes apart; levers are percent, 100 % =
// 16383 lever units.
class clsEng {
public:
    // `engineCount` is the connection's engine count, read at every call.
    clsEng(clsFSUIPC& link, const int16_t& engineCount) : link_(link), engineCount_(engineCount) {}

    void Throttle(int16_t engine, float percent);
    void SetThrottles(float percent);
    void PropAdvance(int16_t engine, float percent);
    void SetPropAdvanceAll(float percent);
    void Mixture(int16_t engine, float percent);
    void SetMixtureAll(float percent);
    void Magneto(int16_t engine, float position);
    void SetMagnetoAll(float position);

private:
    void Lever(int32_t engineOneOffset, int16_t engine, float percent);

    clsFSUIPC& link_;
    const int16_t& engineCount_;
};
