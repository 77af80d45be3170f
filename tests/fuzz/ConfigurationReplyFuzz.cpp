// The server's configuration reply as the client reads it: fields or a
// RuntimeError, nothing else.
#include "client/shell/LinkTexts.h"
#include "common/classic/RuntimeError.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString text = Fuzz::Text(data, size);
    try {
        (void)ParseConfigurationReply(text);
    } catch (const RuntimeError&) {
    }
    // A cockpit name from the reply is looked up below a folder; it must
    // never name a folder outside it.
    const QString folder = ExistingCockpitFolder(Fuzz::Folder(), text);
    if (!folder.isEmpty() && (folder.contains(QLatin1Char('/')) || folder == QLatin1String("..")))
        std::abort();
    return 0;
}
