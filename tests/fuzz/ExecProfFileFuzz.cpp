// The FMS exchange files EXEC and PROF: any bytes either read whole or are
// refused with a reason; what reads writes back as text that reads the same
// (unless a text holds what the format cannot: quotes, line ends).
#include <cstdlib>

#include "common/fms/ExecFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Start();
    ExecProfFile plan;
    plan.Highest = -7;
    QString error;
    if (!ExecProfFile::Parse(Fuzz::Bytes(data, size), plan, &error)) {
        if (error.isEmpty() || plan.Highest != -7 || !plan.Records.empty())
            std::abort();  // refused: a reason, and nothing taken
        return 0;
    }
    const size_t expected = plan.Highest > 0 ? static_cast<size_t>(plan.Highest) + 1 : 0;
    if (plan.Records.size() != expected) std::abort();
    for (const ExecRecord& w : plan.Records)
        if (w.Ident.size() != 5) std::abort();
    // Texts with quotes or line ends cannot be written back in this format.
    for (const ExecRecord& w : plan.Records)
        for (const QString* t : {&w.Ident, &w.Name, &w.SecondText, &w.WaypointType})
            if (t->contains(QLatin1Char('"')) || t->contains(QLatin1Char('\n')) || t->contains(QLatin1Char('\r')))
                return 0;
    ExecProfFile again;
    if (!ExecProfFile::Parse(plan.Text(), again, &error) || again.Records.size() != plan.Records.size()) std::abort();
    return 0;
}
