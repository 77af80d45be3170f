// The server's configuration reply as the client reads it: fields or a
// refusal, nothing else.
#include <cstdlib>
#include "client/shell/CockpitNames.h"
#include "common/link/ConfigurationReply.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = Fuzz::Text(data, size);
    const auto reply = Link::ReadConfigurationReply(text);
    // A cockpit name from the reply is looked up below a folder; it must
    // never name a folder outside it.
    const QString folder = ExistingCockpitFolder(Fuzz::Folder(), reply ? reply->Cockpit : text);
    if (!folder.isEmpty() && (folder.contains(QLatin1Char('/')) || folder == QLatin1String("..")))
        std::abort();
    return 0;
}
