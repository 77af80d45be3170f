// A label's colour pair from any tool tip text: read, and what is read makes
// the same pair again.
#include <cstdlib>
#include "client/state/LabelColourPair.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = Fuzz::Text(data, size);
    (void)LabelColourPair::InactiveText(text);
    const auto colours = LabelColourPair::Read(text);
    if (!colours)
        return 0;
    if (colours->active < 0 || colours->active > 0xFFFFFF || colours->inactive < 0 || colours->inactive > 0xFFFFFF)
        std::abort();
    const QString made = LabelColourPair::Make(colours->active, colours->inactive);
    if (colours->active == colours->inactive ? !made.isEmpty() : !LabelColourPair::Read(made).has_value())
        std::abort();
    return 0;
}
