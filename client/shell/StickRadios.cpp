#include "client/shell/StickRadios.h"

std::optional<int> StickRadios::Gauge(int code)
{
    switch (code) {
    case 46: return 0;
    case 95: return 1;
    case 100: return 2;
    case 12: return 3;
    case 120: return 4;
    default: return std::nullopt;
    }
}

float StickRadios::ButtonValue(StickRadios* radios, int code, int latch)
{
    const std::optional<int> gauge = Gauge(code);
    if (gauge && radios) {
        if (const std::optional<float> active = radios->Swap(*gauge))
            return *active;
    }
    return static_cast<float>(latch);
}
