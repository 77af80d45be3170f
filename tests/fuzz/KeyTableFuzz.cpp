// keyconfig.txt: any file loads or is refused, and a loaded table stores and
// loads back.
#include <cstdlib>
#include "common/keys/KeyTable.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString path = Fuzz::WriteFile(data, size, QStringLiteral("keyconfig.txt"));
    KeyTable table;
    QStringList errors;
    if (!table.Load(path, &errors))
        return 0;
    for (const int code : {0, 65, 112, 9999, -1})
        (void)table.FindKeyCode(code);
    const QString copy = Fuzz::Folder() + QStringLiteral("/keyconfig-copy.txt");
    if (!table.Save(copy))
        std::abort();
    KeyTable again;
    if (!again.Load(copy))
        std::abort();
    return 0;
}
