#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <vector>
#include "common/helpers/QuadReg.h"

namespace {

struct Fit {
    std::array<float, 3> coefficients{9, 9, 9};
    float quality = 0;
};

Fit FitPoints(const std::vector<float>& x, const std::vector<float>& y)
{
    Fit fit;
    fit.quality = QuadReg::QuadraticFit(x, y, static_cast<int16_t>(x.size() - 1), fit.coefficients);
    return fit;
}

}  // namespace

TEST(QuadraticFit, ExactParabolaAndFlatLine)
{
    const Fit parabola = FitPoints({0, 1, 2}, {1, 3, 7});
    EXPECT_NEAR(parabola.coefficients[0], 1, 1e-5);
    EXPECT_NEAR(parabola.coefficients[1], 1, 1e-5);
    EXPECT_NEAR(parabola.coefficients[2], 1, 1e-5);
    EXPECT_NEAR(parabola.quality, 1, 1e-3);

    const Fit flat = FitPoints({0, 1, 2}, {5, 5, 5});
    EXPECT_EQ(flat.coefficients, (std::array<float, 3>{0, 0, 5}));
    EXPECT_EQ(flat.quality, -1);
}

TEST(QuadraticFit, NoisyTableFitsClosely)
{
    // A climb table: fuel flow against weight; the exact least-squares fit is
    // 0.0092857 w^2 - 1.076 w + 60.563 with quality 0.99846.
    const Fit fit = FitPoints({50, 60, 70, 80, 90}, {30.1f, 29.1f, 31.0f, 33.9f, 38.9f});
    EXPECT_NEAR(fit.coefficients[0], 0.0092857f, 1e-5);
    EXPECT_NEAR(fit.coefficients[1], -1.076f, 2e-3);
    EXPECT_NEAR(fit.coefficients[2], 60.563f, 0.05);
    EXPECT_NEAR(fit.quality, 0.99846f, 1e-3);
}

TEST(QuadraticFit, DegenerateXDoesNotFail)
{
    // All x equal: no slope can be had, the fit is the mean.
    const Fit sameX = FitPoints({3, 3, 3}, {1, 2, 6});
    EXPECT_EQ(sameX.coefficients, (std::array<float, 3>{0, 0, 3}));
    EXPECT_EQ(sameX.quality, 0);

    // Two distinct x values: the straight line through their means.
    const Fit twoX = FitPoints({0, 0, 2, 2}, {1, 3, 5, 7});
    EXPECT_NEAR(twoX.coefficients[0], 0, 1e-6);
    EXPECT_NEAR(twoX.coefficients[1], 2, 1e-5);
    EXPECT_NEAR(twoX.coefficients[2], 2, 1e-5);
    EXPECT_NEAR(twoX.quality, std::sqrt(0.8), 1e-5);

    const Fit onePoint = FitPoints({4}, {8});
    EXPECT_EQ(onePoint.coefficients, (std::array<float, 3>{0, 0, 8}));
    EXPECT_EQ(onePoint.quality, -1);

    std::array<float, 3> coefficients{9, 9, 9};
    const std::vector<float> x = {0, 1, 2};
    const std::vector<float> y = {1, 3};
    // The last index is cut to the shorter array.
    EXPECT_NO_FATAL_FAILURE(QuadReg::QuadraticFit(x, y, 20, coefficients));
    EXPECT_EQ(QuadReg::QuadraticFit(x, y, -1, coefficients), -1);
    EXPECT_EQ(coefficients, (std::array<float, 3>{0, 0, 0}));
}
