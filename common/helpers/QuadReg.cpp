#include "common/helpers/QuadReg.h"
#include <algorithm>
#include <cmath>
#include "common/helpers/modClientHelpers.h"

namespace QuadReg {

float QuadraticFit(std::span<const float> x, std::span<const float> y, int16_t lastIndex,
                   std::span<float, 3> coefficients)
{
    const std::size_t available = std::min(x.size(), y.size());
    const std::size_t count =
        lastIndex < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(lastIndex) + 1, available);
    if (count == 0) {
        coefficients[0] = coefficients[1] = coefficients[2] = 0.0f;
        return -1.0f;
    }
    const double n = static_cast<double>(count);

    // Sums kept in single precision, as the performance tables were fitted.
    float sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, sy = 0, syy = 0, sxy = 0, sx2y = 0;
    // How many distinct x values there are, up to three: one carries no slope,
    // two carry no curvature.
    int distinctX = 1;
    float secondX = x[0];
    bool yVaries = false;
    for (std::size_t i = 0; i < count; ++i) {
        const double xi = x[i];
        const double yi = y[i];
        sx = static_cast<float>(sx + xi);
        sx2 = static_cast<float>(sx2 + xi * xi);
        sx3 = static_cast<float>(sx3 + xi * xi * xi);
        sx4 = static_cast<float>(sx4 + xi * xi * xi * xi);
        sy = static_cast<float>(sy + yi);
        syy = static_cast<float>(syy + yi * yi);
        sxy = static_cast<float>(sxy + x[i] * y[i]);
        sx2y = static_cast<float>(sx2y + xi * xi * yi);
        if (distinctX == 1 && x[i] != x[0]) {
            secondX = x[i];
            distinctX = 2;
        } else if (distinctX == 2 && x[i] != x[0] && x[i] != secondX) {
            distinctX = 3;
        }
        yVaries = yVaries || y[i] != y[0];
    }

    const float cxx = static_cast<float>(sx2 - static_cast<double>(sx) * sx / n);
    const float cx3 = static_cast<float>(sx3 - static_cast<double>(sx2) * sx / n);
    const float cx4 = static_cast<float>(sx4 - static_cast<double>(sx2) * sx2 / n);
    const float cxy = static_cast<float>(sxy - static_cast<double>(sy) * sx / n);
    const float cx2y = static_cast<float>(sx2y - static_cast<double>(sx2) * sy / n);

    float a = 0;
    float b = 0;
    if (distinctX > 1 && cxx != 0) {
        const float numerator = cx3 * cxy - cx2y * cxx;
        const double denominator = static_cast<double>(cx3) * cx3 - static_cast<double>(cxx) * cx4;
        if (distinctX > 2 && numerator != 0 && denominator != 0)
            a = static_cast<float>(numerator / denominator);
        b = static_cast<float>((cxy - static_cast<double>(a) * cx3) / cxx);
    }
    const float c = static_cast<float>((sy - static_cast<double>(a) * sx2 - static_cast<double>(b) * sx) / n);

    float quality = -1.0f;
    const double ssTot = n * (syy / n - (sy / n) * (sy / n));
    if (distinctX == 1 && yVaries) {
        quality = 0;  // the mean explains none of the spread
    } else if (ssTot != 0 && yVaries) {
        const double A = a, B = b, C = c;
        const double ssRes = syy + n * C * C - 2 * A * sx2y - 2 * B * sxy - 2 * C * sy + sx2 * (B * B + 2 * A * C) +
                             A * A * sx4 + 2 * A * B * sx3 + 2 * B * C * sx;
        const double determination = std::clamp(1.0 - ssRes / ssTot, 0.0, 1.0);
        quality = static_cast<float>(std::sqrt(determination));
    }

    coefficients[0] = modClient::RoundToDecimals(a, 8);
    coefficients[1] = modClient::RoundToDecimals(b, 8);
    coefficients[2] = modClient::RoundToDecimals(c, 8);
    return quality;
}

}  // namespace QuadReg
