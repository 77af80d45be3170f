// Performance tables beside an aircraft file: any bytes parse as a matrix, a
// pair table and a profile, or fail with a runtime error; what parses can be
// looked up.
#include <cstdlib>
#include "client/planning/PerfTables.h"
#include "common/classic/RuntimeError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    const QString name = QStringLiteral("fuzz.tbl");
    try {
        const PerfTables::Matrix m = PerfTables::ParseMatrix(bytes, name);
        if (m.rowKeys.size() != m.values.size() || m.rowKeys.size() > PerfTables::kMaxMatrixRows)
            std::abort();
        for (const auto& row : m.values)
            if (row.size() != m.columnKeys.size())
                std::abort();
        for (const int32_t key : {-1, 0, 150, 350, 100000})
            (void)PerfTables::LookupMatrix(m, key, 10);
    } catch (const RuntimeError&) {
    }
    try {
        const std::vector<PerfTables::Pair> rows = PerfTables::ParsePairs(bytes, name);
        for (const int32_t key : {-1, 0, 150, 350, 100000})
            (void)PerfTables::LookupPairs(rows, key, true);
    } catch (const RuntimeError&) {
    }
    try {
        if (PerfTables::ParseProfile(bytes, name).size() > PerfTables::kMaxProfileRows)
            std::abort();
    } catch (const RuntimeError&) {
    }
    return 0;
}
