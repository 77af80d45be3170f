// The shared PLAN point and the flag file: the first item of any one-line
// file gives an index of a plan (0 to 32767) or none, and a flag number.
#include <cstdlib>
#include "client/display/NdShareReader.h"
#include "client/display/PlanStepText.h"
#include "common/fmsfiles/FmsLineFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString item = FmsLineFile::FirstItem(bytes);
    if (item.contains(QLatin1Char('\n')) || item.contains(QLatin1Char('\r')) || item.contains(QLatin1Char(',')))
        std::abort();
    for (const QString& text : {item, Fuzz::Text(data, size)}) {
        const std::optional<int> index = PlanStepText::Parse(text);
        if (index && (*index < 0 || *index > 32767))
            std::abort();
    }
    const int flag = NdShareReader::FlagValue(bytes);
    if (flag < 0 || flag > 32767)
        std::abort();
    return 0;
}
