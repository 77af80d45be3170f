#pragma once
#include <cstdint>

class clsFSUIPC;

// Writer for the radios. Frequencies and the transponder code are BCD (two
// decimal digits a byte); each frequency goes out in one exchange, so the
// simulator never tunes to a half-written one. All digits are worked out
// first: a value that does not fit writes nothing.
class clsRadio {
public:
    explicit clsRadio(clsFSUIPC& link) : link_(link) {}

    void AdfFreq(float kHz);
    void Adf2Freq(float kHz);
    void Comm1Freq(float MHz);
    void Comm1Frac(float fraction);
    void Comm1SBFreq(float MHz);
    void Comm2Freq(float MHz);
    void Comm2SBFreq(float MHz);
    void Nav1Freq(float MHz);
    void Nav1SBFreq(float MHz);
    void Nav2Freq(float MHz);
    void Nav2SBFreq(float MHz);
    void SwapFSRadio(float flag);
    void XpndrCode(float code);
    void Vor_Dme(float selector);
    void Vor_1_obs(float degrees);
    void Vor_2_obs(float degrees);

private:
    void Adf(int32_t mainOffset, int32_t extraOffset, float kHz);
    void ComNav(int32_t lowOffset, float MHz);
    void Obs(int32_t offset, float degrees);
    clsFSUIPC& link_;
};
