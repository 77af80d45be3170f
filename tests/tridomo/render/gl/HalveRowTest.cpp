// A row of a frame at half its size: the processor's four-at-a-time path and
// the one-at-a-time path give the same means, each rounded half up.
#include <gtest/gtest.h>
#include <cstdint>
#include <random>
#include <vector>

#include "tridomo/render/gl/HalveRow.h"

namespace {

// The rule, written out: the mean of each row's two texels, then of the two
// rows, each rounded half up; RGBA in, RGBA or B G R A out.
std::vector<uint8_t> Expected(const std::vector<uint8_t>& top, const std::vector<uint8_t>& bottom, int count,
                              bool words)
{
    std::vector<uint8_t> out(static_cast<size_t>(count) * 4);
    for (int x = 0; x < count; ++x) {
        for (int c = 0; c < 4; ++c) {
            const size_t i = static_cast<size_t>(x) * 8 + static_cast<size_t>(c);
            const int upper = (top[i] + top[i + 4] + 1) / 2;
            const int lower = (bottom[i] + bottom[i + 4] + 1) / 2;
            const int to = words && c != 1 && c != 3 ? 2 - c : c;
            out[static_cast<size_t>(x) * 4 + static_cast<size_t>(to)] = static_cast<uint8_t>((upper + lower + 1) / 2);
        }
    }
    return out;
}

TEST(HalveRow, EveryPixelIsTheRoundedMeanOfTheFourUnderIt)
{
    std::mt19937 random(67);
    // 1 and 3 pixels take only the one-at-a-time path; 4, 5 and 11 both.
    for (const int count : {1, 3, 4, 5, 11}) {
        for (const bool words : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << " pixels" << (words ? ", screen words" : ""));
            std::vector<uint8_t> top(static_cast<size_t>(count) * 8), bottom(top.size());
            for (uint8_t& b : top)
                b = static_cast<uint8_t>(random());
            for (uint8_t& b : bottom)
                b = static_cast<uint8_t>(random());
            // Halves on every step: 1 and 2 give 2, then 2 and 1 give 2.
            top[0] = 1, top[4] = 2, bottom[0] = 2, bottom[4] = 1;
            std::vector<uint8_t> out(static_cast<size_t>(count) * 4);
            gldevice::HalveRow(top.data(), bottom.data(), out.data(), count, words);
            EXPECT_EQ(out, Expected(top, bottom, count, words));
            EXPECT_EQ(out[words ? 2 : 0], 2);
        }
    }
}

}  // namespace
