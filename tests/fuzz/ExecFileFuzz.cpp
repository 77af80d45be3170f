// The executed legs of the master's EXEC: any bytes parse into a whole plan
// whose records all hold five-character idents and positions on the globe,
// or fail and leave the legs read before as they were.
#include "common/fmsfiles/ExecFile.h"
#include "tests/fuzz/FuzzSupport.h"
#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    std::vector<RouteRecord> legs(2);
    legs[1].SetIdent(QStringLiteral("KEEP"));
    ExecFile::Error error;
    if (!ExecFile::Parse(Fuzz::Bytes(data, size), legs, error)) {
        if (legs.size() != 2 || legs[1].Ident != QLatin1String("KEEP ") || error.message.isEmpty())
            std::abort();
        return 0;
    }
    if (legs.empty() || legs.size() > static_cast<size_t>(ExecFile::kMaxIndex) + 1)
        std::abort();
    for (const RouteRecord& r : legs) {
        if (r.Ident.size() != 5 || r.Name.size() > ExecFile::kMaxText || !std::isfinite(r.Lat) ||
            !std::isfinite(r.Lon) || std::fabs(r.Lat) > 90 || std::fabs(r.Lon) > 180 || !std::isfinite(r.TAS))
            std::abort();
        for (const QChar c : r.Ident + r.Name + r.Type)
            if (c.category() == QChar::Other_Control)
                std::abort();
    }
    return 0;
}
