#include "tridomo/model/TextTextureBudget.h"

#include <algorithm>

int64_t TextTextureBudget::TextureBytes(int resolution, int64_t characters)
{
    const int64_t a = std::clamp(resolution, 1, kMaxResolution);
    const int64_t needed = (a * std::max<int64_t>(characters, 0) + 1) / 2;
    int64_t width = 2 * a;
    while (width < needed && width < kMaxWidth)
        width *= 2;
    return a * std::min<int64_t>(width, kMaxWidth) * 4;
}

bool TextTextureBudget::Add(int resolution, int64_t characters)
{
    bytes_ += TextureBytes(resolution, characters);
    return bytes_ <= kBytesPerGauge;
}
