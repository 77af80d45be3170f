// The autopilot tuning of an aircraft file: any bytes give only finite
// values the laws can use, and every refused value is named.
#include <cmath>
#include <cstdlib>

#include "server/guidance/ApConfigFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const ApConfigFile config = ApConfigFile::Parse(Fuzz::Bytes(data, size));
    for (int k = 0; k < ApConfigFile::KeyCount; ++k) {
        const auto key = static_cast<ApConfigFile::Key>(k);
        const std::optional<double>& v = config.Value(key);
        if (!v)
            continue;
        if (!std::isfinite(*v))
            std::abort();
        const bool divisor = key == ApConfigFile::PitchSensitivity || key == ApConfigFile::MaxTrackOffset ||
                             key == ApConfigFile::MaxBankCourseDeviation;
        if (divisor && !(*v > 0))
            std::abort();
        if ((key == ApConfigFile::BankLimitLowAltitude || key == ApConfigFile::BankLimitHighAltitude) &&
            (*v < 0 || *v > 90 || *v != std::floor(*v)))
            std::abort();
    }
    for (const QString& e : config.Errors())
        if (!e.startsWith(QStringLiteral("ApConfig ")))
            std::abort();
    // Each refusal names the keys it refused, and none of them is taken.
    if (config.ErrorKeys().size() != static_cast<size_t>(config.Errors().size()))
        std::abort();
    for (const auto& keys : config.ErrorKeys())
        for (const ApConfigFile::Key key : keys)
            if (keys.empty() || config.Value(key))
                std::abort();
    return 0;
}
