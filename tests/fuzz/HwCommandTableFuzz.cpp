// The hardware command tables: any text reads or is refused with a line,
// and every stored name is upper case without "#".
#include <cstdlib>
#include "common/hardware/HwCommandTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    QList<HwCommandTable::Row> rows;
    QString error;
    if (!HwCommandTable::ReadEntries(Fuzz::Bytes(data, size), &rows, &error)) {
        if (!error.startsWith(QStringLiteral("line ")))
            std::abort();
        return 0;
    }
    for (const HwCommandTable::Row& row : rows)
        if (row.name.contains(u'#') || row.name != row.name.toUpper())
            std::abort();
    HwCommandTable table;
    table.SetRows(rows);
    if (!rows.isEmpty() && !rows.first().name.trimmed().isEmpty() && !table.Contains(rows.first().name))
        std::abort();
    return 0;
}
