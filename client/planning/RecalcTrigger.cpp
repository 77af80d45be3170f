#include "client/planning/RecalcTrigger.h"

namespace RecalcTrigger {

int Runs(const QString& recordActive, const QString& panelActive, int16_t recordFlaps, int16_t& flapIndex)
{
    int runs = 0;
    const QString active = recordActive.trimmed();
    if (!active.isEmpty() && active != panelActive.trimmed())
        ++runs;
    if (recordFlaps != flapIndex) {
        flapIndex = recordFlaps;
        ++runs;
    }
    return runs;
}

}  // namespace RecalcTrigger
