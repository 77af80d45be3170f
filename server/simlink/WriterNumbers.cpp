#include "server/simlink/WriterNumbers.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "server/simlink/ServerHelpers.h"

namespace WriterNumbers {

int32_t Whole(double value) { return CLng(value); }

int16_t Whole16(double value) { return CInt(value); }

uint8_t Byte(double value) { return CByte(value); }

uint8_t Bcd(double wholeNumber)
{
    int32_t units = 0;
    int32_t tens = 0;
    modMain::SplitTensUnits(CLng(wholeNumber), units, tens);
    return CByte(static_cast<double>(tens) * 16 + units);
}

std::vector<uint8_t> Low16(int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    return {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
}

}  // namespace WriterNumbers
