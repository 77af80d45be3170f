// The client's connection request as the server reads it, and the blanked
// and capped form in which the server shows it.
#include <cstdlib>
#include "common/link/ConnectionRequest.h"
#include "server/state/PrintableText.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = Fuzz::Text(data, size);
    const auto request = Link::ReadConnectionRequest(text);
    if (request && (request->IntervalMs < 0 || request->IntervalMs > 32767))
        std::abort();
    const QString shown = PrintableText(text);
    for (const QChar c : shown)
        if (c.unicode() < 0x20)
            std::abort();
    return 0;
}
