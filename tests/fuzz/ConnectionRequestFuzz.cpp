// The client's connection request as the server reads it.
#include "server/shell/ConnectionTexts.h"
#include "tests/fuzz/FuzzSupport.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = Fuzz::Text(data, size);
    const auto request = ParseConnectionRequest(text);
    if (request && (request->IntervalMs < 0 || request->IntervalMs > 32767))
        std::abort();
    (void)PrintableText(text);
    return 0;
}
