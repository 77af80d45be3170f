// The 2D files of the panel (engine indicator boxes, digital readouts,
// tapes, misc boxes, radios, labels): any file reads to the item where it breaks, and a picture it
// names is a plain name below the image folders or nothing.
#include "client/panel/LabelSettings.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/TapeSettings.h"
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
    (void)TapeSettings::Parse(bytes, true, 2);
    (void)TapeSettings::Parse(bytes, false, 3);
    for (const char* kind : {"GenAnn", "ApGa", "TrimInd", "Cntls", "FlapLin", "GearInd", "ModeInd", "AutoP"})
        (void)MiscSettings::Parse(bytes, QString::fromLatin1(kind), 2);
    (void)RadioSettings::Parse(bytes, 2).RadioOffset();
    (void)SafeImageName(Fuzz::Text(data, size));
    return 0;
}
