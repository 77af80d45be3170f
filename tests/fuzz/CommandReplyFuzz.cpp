// The command reply as the server splits it into items, with either decimal
// separator.
#include "common/link/CommandReply.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    if (size == 0)
        return 0;
    // The first byte picks the separator so both are explored.
    const QChar separator = data[0] & 1 ? QLatin1Char(',') : QLatin1Char('.');
    const QString text = Fuzz::Text(data + 1, size - 1);
    (void)Link::ReadCommandReply(text, separator);
    return 0;
}
