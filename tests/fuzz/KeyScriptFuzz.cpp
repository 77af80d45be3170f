// The key script of headless client runs: any bytes are read whole or
// refused with the lines named, and every step read is a key the player can
// press.
#include <cstdlib>
#include "client/shell/KeyScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    KeyScript script;
    QStringList errors;
    const bool read = KeyScript::Parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)),
                                       &script, &errors);
    if (read != errors.isEmpty())
        std::abort();
    for (const KeyScript::Step& s : script.steps)
        if (s.atMs < 0 || s.keyCode < 1000 || s.keyCode > 8255)
            std::abort();
    return 0;
}
