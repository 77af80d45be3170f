#include "tridomo/render/GaugeGeometry.h"

#include <algorithm>
#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "tridomo/model/modPublic.h"
#include "tridomo/render/TextTextures.h"

namespace GaugeGeometry {

namespace {
constexpr float kStandardNear = 0.1f;
constexpr float kStandardFar = 500.0f;
constexpr double kTurn = 6.28318530717958;
}  // namespace

D3DXVECTOR3 CameraEye(float cameraX, float cameraY, float cameraDistanceFactor)
{
    return {cameraX, cameraY, -50.0f * cameraDistanceFactor};
}

D3DXMATRIX StandardProjection(float fieldOfViewDegrees)
{
    const float fovy = static_cast<float>(static_cast<double>(fieldOfViewDegrees) * modPublic::kDegreeFactor);
    return D3DXMatrixPerspectiveFovLH(fovy, 1.0f, kStandardNear, kStandardFar);
}

ClipPlanes ClipPlanesOf(float scaleClipMin, float scaleClipMax)
{
    ClipPlanes p{scaleClipMin, scaleClipMax};
    if (!(p.nearPlane >= kStandardNear))
        p.nearPlane = kStandardNear;
    if (!(p.farPlane > p.nearPlane))
        p.farPlane = p.nearPlane * 1.0001f;
    return p;
}

QSize BackBufferSize(float relativeResolution, int renderWidth, int renderHeight, QSize picture)
{
    auto side = [&](int render, int own) {
        const double product = static_cast<double>(relativeResolution * static_cast<float>(render));
        const double rounded = std::isfinite(product) ? RoundHalfEven(product) : 0;
        if (rounded >= 1 && rounded <= 16384)
            return static_cast<int>(rounded);
        return std::clamp(own, 1, 16384);
    };
    return QSize(side(renderWidth, picture.width()), side(renderHeight, picture.height()));
}

int16_t BandSegmentCount(float arc)
{
    if (arc == 0)
        return 1;
    if (arc > 6.2831855f)
        arc = 7.0f;
    const double n = std::floor(150.0 / (kTurn / static_cast<double>(arc)) + 1);
    if (!(n >= 1))
        return 1;
    return static_cast<int16_t>(std::min(n, 32767.0));
}

float BandSegmentStep() { return static_cast<float>(kTurn / 150); }

Edges CaptionEdges(const QString& text, const QString& align, double captionX, const QString& captionXRight,
                   float quadSize, float widthRatio)
{
    const float x = static_cast<float>(captionX);
    if (text.isEmpty())
        return {x, x};
    const float q = quadSize;
    const float w = widthRatio;
    const bool right = align == QLatin1String("R");
    const bool centre = align == QLatin1String("C");
    float xr = 0;
    if (right) {
        const QString t = captionXRight.trimmed();
        if (!IsNumericText(t, QLatin1Char('.'), QLatin1Char(',')))
            throw RuntimeError(ErrTypeMismatch);
        xr = CSng(CDbl(t, QLatin1Char('.'), QLatin1Char(',')));
    }
    float b;
    if (text.at(0).unicode() == 1) {
        b = 2 * q * w - 1.4f * w;
        if (right)
            return {xr - b, xr};
        return {x, x + b};
    }
    if (text.contains(QLatin1String("---")))
        b = 2 * q * w + 1.5f * w;
    else
        b = 2 * q * w;
    if (right)
        return {xr - b, xr};
    if (centre)
        return {x - b / 2, x + b / 2};
    return {x, x + b};
}

std::array<GaugeVertex, 4> LineCorners(double x1, double y1, double x2, double y2, double course, double width,
                                       float originX, float originY, uint32_t colour)
{
    const float c = static_cast<float>(course);
    const float half = static_cast<float>(width / 2);
    const float ox = static_cast<float>(half * std::cos(static_cast<double>(c)));
    const float oy = static_cast<float>(-half * std::sin(static_cast<double>(c)));
    const float p1x = static_cast<float>(x1) + originX, p1y = static_cast<float>(y1) + originY;
    const float p2x = static_cast<float>(x2) + originX, p2y = static_cast<float>(y2) + originY;
    return {GaugeVertex{p1x + ox, p1y + oy, 0, colour, 0, 0, 0}, GaugeVertex{p1x - ox, p1y - oy, 0, colour, 0, 1, 0},
            GaugeVertex{p2x + ox, p2y + oy, 0, colour, 0, 0, 1}, GaugeVertex{p2x - ox, p2y - oy, 0, colour, 0, 1, 1}};
}

std::vector<QString> TicLabelTexts(const clsShapes3D& ring, const TicCounts& counts, int16_t scaleDirection)
{
    const int n = counts.labels;
    std::vector<QString> texts(static_cast<size_t>(n));
    if (ring.TicLabels() != 0) {
        for (int k = 0; k < n; ++k)
            texts[static_cast<size_t>(k)] = FormatTicLabel(
                ring.LabelValue(Variant::FromInteger(static_cast<int16_t>(k))), ring.TicFactor, ring.TicDecimals);
        return texts;
    }
    std::vector<float> values(static_cast<size_t>(n));
    float v = counts.start;
    const float step = CSng(ring.TicDelta);
    for (int k = 0; k < n; ++k) {
        values[static_cast<size_t>(k)] = v;
        v += step;
    }
    for (int k = 0; k < n; ++k) {
        // Both directions show the ring's factor and decimals; a scale that
        // runs back only reverses the order.
        const int which = scaleDirection == 0 ? k : n - 1 - k;
        texts[static_cast<size_t>(k)] =
            TicNumberText(values[static_cast<size_t>(which)], ring.TicFactor, ring.TicDecimals);
    }
    return texts;
}

}  // namespace GaugeGeometry
