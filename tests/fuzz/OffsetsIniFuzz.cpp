// Offsets.ini as the server reads it at every connection.
#include "server/simlink/OffsetsIni.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsFSUIPC.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString path = Fuzz::WriteFile(data, size, QStringLiteral("Offsets.ini"));
    static clsFSUIPC link;
    static clsAutoP lamps(link);
    QStringList problems;
    ReadOffsetsIni(path, link, lamps, &problems);
    return 0;
}
