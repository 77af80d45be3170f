// The command code tables (butsort.txt, localsort.txt): any bytes give
// entries and errors, every entry a whole 16-bit code, every error a line of
// the input.
#include <cstdlib>
#include "client/commands/CommandTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CommandTable table = CommandTable::Read(bytes, QStringLiteral("butsort.txt"));
    const qsizetype lines = bytes.count('\n') + bytes.count('\r') + 1;
    if (table.Entries.size() + static_cast<size_t>(table.Errors.size()) > static_cast<size_t>(lines))
        std::abort();
    for (const QString& e : table.Errors)
        if (!e.startsWith(QLatin1String("butsort.txt line ")))
            std::abort();
    (void)table.Commands();
    return 0;
}
