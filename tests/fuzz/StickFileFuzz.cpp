// stick<n>.cfg: any bytes read fully or not at all, and what reads writes
// back to bytes that read to the same settings and the same bytes again.
#include <cstdlib>
#include "common/joysticks/StickFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const StickFile::ReadResult r =
        StickFile::Parse(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (!r.settings) {
        if (r.error.isEmpty())
            std::abort();
        return 0;
    }
    const QByteArray bytes = StickFile::Format(*r.settings);
    const StickFile::ReadResult again = StickFile::Parse(bytes);
    if (!again.settings || StickFile::Format(*again.settings) != bytes)
        std::abort();
    return 0;
}
