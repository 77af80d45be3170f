// The command tables of the stick windows: any bytes read to entries with
// 16-bit codes, headings left out when asked, and no throw.
#include <cstdlib>

#include "common/joysticks/windows/StickCommandTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const StickCommandTable all = StickCommandTable::Parse(bytes, false, QStringLiteral("fuzz.txt"));
    const StickCommandTable commands = StickCommandTable::Parse(bytes, true, QStringLiteral("fuzz.txt"));
    for (const StickCommandTable::Entry& e : all.Entries())
        if (e.code < -32768 || e.code > 32767)
            std::abort();
    for (const StickCommandTable::Entry& e : commands.Entries())
        if (e.name.startsWith(QLatin1Char('#')))
            std::abort();
    if (commands.Entries().size() > all.Entries().size())
        std::abort();
    return 0;
}
