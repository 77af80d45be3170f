// The FlightGear adapter's mapping table: a table it accepts encodes and
// decodes every row without harm.
#include "common/simwire/OffsetImage.h"
#include "peers/fglink/FgMapping.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    QStringList errors;
    const QStringList properties = {"/a", "/b[1]/c", "/orientation/heading-deg"};
    const std::optional<MappingTable> table = MappingTable::Parse(Fuzz::Text(data, size), "t.map", properties, &errors);
    if (!table)
        return 0;
    OffsetImage image;
    for (const MappingRow& row : table->Rows()) {
        for (double v : {0.0, -1.5, 1e300, -1e300, 123456.789, row.low, row.high}) {
            // The plausibility check: a value outside the row's range is never
            // good, and a good one is one the row can encode.
            const MappingRow::Fit fit = row.Fits(v);
            if ((v < row.low || v > row.high) && fit != MappingRow::Fit::Implausible)
                __builtin_trap();
            image.SetBytes(row.offset, row.Encode(v));
        }
        (void)row.Decode(image);
    }
    return 0;
}
