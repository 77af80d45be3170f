#include "tridomo/render/gl/HalveRow.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gldevice {

void HalveRow(const uint8_t* top, const uint8_t* bottom, uint8_t* out, int count, bool words)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time: the mean of two bytes rounded half up is what
    // the processor's byte average gives.
    const auto pairs = [](const uint8_t* from) {
        const __m128 a = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)));
        const __m128 b = _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 16)));
        return _mm_avg_epu8(_mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(2, 0, 2, 0))),
                            _mm_castps_si128(_mm_shuffle_ps(a, b, _MM_SHUFFLE(3, 1, 3, 1))));
    };
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    for (; x + 4 <= count; x += 4, top += 32, bottom += 32, out += 16) {
        __m128i mean = _mm_avg_epu8(pairs(top), pairs(bottom));
        if (words) {
            const __m128i rb = _mm_and_si128(mean, redBlue);
            mean = _mm_or_si128(_mm_andnot_si128(redBlue, mean),
                                _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), mean);
    }
#endif
    const int r = words ? 2 : 0, b = words ? 0 : 2;
    for (; x < count; ++x, top += 8, bottom += 8, out += 4) {
        uint8_t mean[4];
        for (int c = 0; c < 4; ++c) {
            const int upper = (top[c] + top[c + 4] + 1) >> 1;
            const int lower = (bottom[c] + bottom[c + 4] + 1) >> 1;
            mean[c] = static_cast<uint8_t>((upper + lower + 1) >> 1);
        }
        out[r] = mean[0];
        out[1] = mean[1];
        out[b] = mean[2];
        out[3] = mean[3];
    }
}

}  // namespace gldevice
