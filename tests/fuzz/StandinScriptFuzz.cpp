// The stand-in simulator's script file, run over a minute of simulated time.
#include "common/simwire/OffsetImage.h"
#include "peers/standin/StandinFiles.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    QStringList errors;
    std::vector<ScriptStep> steps = ParseScript(Fuzz::Text(data, size), QStringLiteral("script.txt"), &errors);
    OffsetImage image;
    for (int64_t ms : {int64_t(0), int64_t(50), int64_t(1000), int64_t(60000), INT64_MAX})
        RunScript(steps, image, ms);
    return 0;
}
