// The one-line files of the master's FMS folder (ACTIVE, ND_<HOST>, STEP,
// NDMODE): whatever the bytes, the first item holds no separator, an ident
// is one to five plain characters and a number stays inside its range.
#include <cstdlib>

#include "common/fmsfiles/FmsLineFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString item = FmsLineFile::FirstItem(Fuzz::Bytes(data, size));
    if (item.contains(QLatin1Char(',')) || item.contains(QLatin1Char('\n')) || item.contains(QLatin1Char('\r')))
        std::abort();
    if (const auto ident = FmsLineFile::ParseIdent(item)) {
        if (ident->isEmpty() || ident->size() > FmsLineFile::kMaxIdent)
            std::abort();
        for (QChar c : *ident)
            if (!c.isLetterOrNumber() && c != QLatin1Char('/') && c != QLatin1Char('-'))
                std::abort();
    }
    if (const auto flag = FmsLineFile::ParseFlag(item); flag && (*flag < 0 || *flag > 32767))
        std::abort();
    if (const auto mode = FmsLineFile::ParseNumber(item, 1, 7); mode && (*mode < 1 || *mode > 7))
        std::abort();
    return 0;
}
