// The stand-in simulator's offset image file: every value it accepts goes
// into an image.
#include "common/simwire/OffsetImage.h"
#include "peers/standin/StandinFiles.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    QStringList errors;
    const std::vector<ImageValue> values = ParseImage(Fuzz::Text(data, size), QStringLiteral("image.txt"), &errors);
    OffsetImage image;
    for (const ImageValue& v : values)
        ApplyValue(image, v.offset, v.type, v.text);
    return 0;
}
