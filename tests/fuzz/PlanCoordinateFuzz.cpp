// The coordinate and number texts of simulator plans: any text gives no
// value or a finite one within the globe's range.
#include <cmath>
#include <cstdlib>
#include "client/planning/SimPlanFields.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = QString::fromUtf8(Fuzz::Bytes(data, size));
    for (const auto value : {SimPlanFields::ParseFsxCoordinate(text), SimPlanFields::ParseFs9Coordinate(text)}) {
        if (value && (!std::isfinite(*value) || std::fabs(*value) > 180))
            std::abort();
    }
    if (const auto number = SimPlanFields::PlanNumber(text); number && !std::isfinite(*number))
        std::abort();
    QString rest = text;
    const QString head = SimPlanFields::SplitField(rest, QStringLiteral(","));
    const bool whole = head == text && rest == text;
    if (!whole && head.size() + 1 + rest.size() != text.size())
        std::abort();
    SimPlanFields::TripNameFromTitle(text);
    return 0;
}
