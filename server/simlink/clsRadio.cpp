#include "server/simlink/clsRadio.h"
#include "common/classic/Conversions.h"
#include "common/simwire/SimOffsets.h"
#include "server/simlink/WriterNumbers.h"
#include "server/simlink/clsFSUIPC.h"

using namespace WriterNumbers;

// ADF: main digits (tens and units, then hundreds) at the main offset, the
// tenths and thousands digits at the extra offset, as plain bytes.
void clsRadio::Adf(int32_t mainOffset, int32_t extraOffset, float kHz)
{
    double v = kHz;
    const uint8_t tenths = Byte(Whole((v - IntPart(v)) * 10));
    const double thousands = IntPart(v / 1000);
    v = IntPart(v) - thousands * 1000;
    const double hundreds = IntPart(v / 100);
    const uint8_t hundredsBcd = Bcd(hundreds);
    const uint8_t restBcd = Bcd(Whole(v - hundreds * 100));
    const uint8_t thousandsByte = Byte(thousands);
    const LinkField fields[] = {{mainOffset, {restBcd, hundredsBcd}}, {extraOffset, {tenths, thousandsByte}}};
    int32_t result = 0;
    link_.WriteFields(fields, result);
}

void clsRadio::AdfFreq(float kHz) { Adf(SimOffset::AdfFrequency, SimOffset::AdfExtended, kHz); }
void clsRadio::Adf2Freq(float kHz) { Adf(SimOffset::Adf2Frequency, SimOffset::Adf2Extended, kHz); }

// COM and NAV: the MHz digits without the leading 1 in the higher byte, the
// two decimals in the lower one.
void clsRadio::ComNav(int32_t lowOffset, float MHz)
{
    const double x = static_cast<double>(MHz) - 100;
    const double a = IntPart(x);
    const uint8_t high = Bcd(a);
    const uint8_t low = Bcd(Whole((x - a) * 100));
    const LinkField field[] = {{lowOffset, {low, high}}};
    int32_t result = 0;
    link_.WriteFields(field, result);
}

void clsRadio::Comm1Freq(float MHz) { ComNav(SimOffset::Com1, MHz); }

void clsRadio::Comm1Frac(float fraction)
{
    int32_t result = 0;
    link_.WriteByte(SimOffset::Com1, 1, Bcd(Whole(fraction * 100.0)), result);
}

void clsRadio::Comm1SBFreq(float MHz) { ComNav(SimOffset::Com1Standby, MHz); }
void clsRadio::Comm2Freq(float MHz) { ComNav(SimOffset::Com2, MHz); }
void clsRadio::Comm2SBFreq(float MHz) { ComNav(SimOffset::Com2Standby, MHz); }
void clsRadio::Nav1Freq(float MHz) { ComNav(SimOffset::Nav1, MHz); }
void clsRadio::Nav1SBFreq(float MHz) { ComNav(SimOffset::Nav1Standby, MHz); }
void clsRadio::Nav2Freq(float MHz) { ComNav(SimOffset::Nav2, MHz); }
void clsRadio::Nav2SBFreq(float MHz) { ComNav(SimOffset::Nav2Standby, MHz); }

void clsRadio::SwapFSRadio(float flag)
{
    int32_t result = 0;
    link_.WriteByte(SimOffset::RadioSwap, 1, Byte(flag), result);
}

void clsRadio::XpndrCode(float code)
{
    const double v = code;
    const double a = IntPart(v / 100);
    const uint8_t high = Bcd(a);
    const uint8_t low = Bcd(Whole(v - a * 100));
    const LinkField field[] = {{SimOffset::Transponder, {low, high}}};
    int32_t result = 0;
    link_.WriteFields(field, result);
}

void clsRadio::Vor_Dme(float selector)
{
    int32_t result = 0;
    link_.WriteByte(SimOffset::DmeSelector, 1, Byte(static_cast<double>(selector) + 1), result);
}

void clsRadio::Obs(int32_t offset, float degrees)
{
    int32_t result = 0;
    link_.WriteInteger(offset, 2, Whole16(degrees), result);
}

void clsRadio::Vor_1_obs(float degrees) { Obs(SimOffset::Nav1Obs, degrees); }
void clsRadio::Vor_2_obs(float degrees) { Obs(SimOffset::Nav2Obs, degrees); }
