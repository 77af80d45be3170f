// ND mode codes from the record, commands and files: any text gives one of
// "1" to "7" or nothing, so no other gauge file name can be formed.
#include <cstdlib>
#include "client/display/NdModeText.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString mode = NdModeText::Parse(Fuzz::Text(data, size));
    if (!mode.isEmpty() && (mode.size() != 1 || mode[0] < QLatin1Char('1') || mode[0] > QLatin1Char('7')))
        std::abort();
    return 0;
}
