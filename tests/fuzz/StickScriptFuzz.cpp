// The virtual-stick script: any bytes read fully or refused with the lines
// named, and every step read lies in its ranges.
#include <cstdlib>
#include "platform/joystick/StickScript.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    StickScript script;
    QStringList errors;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (!StickScript::Parse(bytes, &script, &errors)) {
        if (errors.isEmpty() || !script.steps.empty())
            std::abort();
        return 0;
    }
    for (const StickScript::Step& s : script.steps) {
        if (s.stick < 0 || s.stick >= script.stickCount || s.stick > 7 || s.index < 0 || s.value < 0 ||
            s.value > 65535 || (s.button && s.index > 31) || (!s.button && s.index > 7))
            std::abort();
    }
    return 0;
}
