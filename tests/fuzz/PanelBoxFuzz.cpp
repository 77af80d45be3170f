// The 2D files of the panel (engine indicator boxes, digital readouts,
// labels): any file reads to the item where it breaks, and a picture it
// names is a plain name below the image folders or nothing.
#include "client/panel/LabelSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "tests/fuzz/FuzzSupport.h"
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QByteArray bytes = Fuzz::Bytes(data, size);
    for (const ReadoutSettings& s :
         {ReadoutSettings::ParseIndicator(bytes), ReadoutSettings::ParseReadout(bytes, 3)}) {
        if (s.BackPicture.contains(QLatin1String("..")) || s.BackPicture.startsWith(QLatin1Char('/')))
            std::abort();
    }
    (void)LabelSettings::Parse(bytes);
    (void)SafeImageName(Fuzz::Text(data, size));
    return 0;
}
