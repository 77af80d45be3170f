#include "client/panel/BoxStart.h"
#include <QString>
#include "client/panel/PanelKinds.h"
#include "common/helpers/modMainHelpers.h"

namespace {
using M = GaugeStep::Member;

Variant Long(int32_t v) { return Variant::FromLong(v); }

void Range(std::vector<GaugeStep>& steps, M member, int first, int last, int32_t colour)
{
    for (int id = first; id <= last; ++id)
        steps.push_back({member, id, Long(colour)});
}
}  // namespace

std::vector<GaugeStep> StartSteps(const PanelKind& kind, int element, const PanelColours& c)
{
    std::vector<GaugeStep> steps;
    const QString name = QLatin1String(kind.control);
    switch (kind.special) {
        case KindSpecial::Readout:
            steps = {{M::TicColor, 0, Long(c.DefaultTextColor)},
                     {M::TicColor, 1, Long(c.PanelGaugeColor)},
                     {M::CaptionColor, 0, Long(c.DefaultTextColor)}};
            break;
        case KindSpecial::TapeMarks: {
            // 2.4 and 100.1 are handed over as doubles, 95 and 325 as whole numbers.
            const double n = kind.startCaption;
            const Variant caption =
                n == static_cast<int16_t>(n) ? Variant::FromInteger(static_cast<int16_t>(n)) : Variant::FromDouble(n);
            steps = {{M::TicColor, 2, Long(c.PanelGaugeColor)},
                     {M::TicInnerRadius, 5, Variant::FromInteger(-5)},
                     {M::TicOuterRadius, 5, Variant::FromInteger(-5)},
                     {M::Caption, 0, caption}};
            break;
        }
        case KindSpecial::EngInd:
            Range(steps, M::TicColor, 0, 2, c.LampOffColor);
            break;
        case KindSpecial::Radio:
            Range(steps, M::CaptionColor, 0, 6, c.DefaultTextColor);
            steps.push_back({M::OutlineColor, -1, Long(c.DefaultTextColor)});
            if (element == 7) {
                Range(steps, M::TicColor, 3, 4, c.DefaultTextColor);
                Range(steps, M::HubColor, 1, 2, 0x00808080);
                steps.push_back({M::HubColor, 0, Long(c.DefaultTextColor)});
            }
            break;
        case KindSpecial::Box:
            if (name == QLatin1String("AutoP")) {
                Range(steps, M::CaptionColor, 10, 20, c.DefaultTextColor);
                steps.push_back({M::OutlineColor, -1, Long(c.DefaultTextColor)});
            } else if (name == QLatin1String("TrimInd")) {
                Range(steps, M::TicColor, 0, 9, c.DefaultTextColor);
                steps.push_back({M::CaptionColor, 0, Long(c.DefaultTextColor)});
                steps.push_back({M::OutlineColor, -1, Long(c.DefaultTextColor)});
            } else if (name == QLatin1String("Cntls")) {
                Range(steps, M::TicColor, 0, 17, c.LampOffColor);
            } else if (name == QLatin1String("ApGa")) {
                Range(steps, M::TicColor, 0, 7, 0x00808080);
                Range(steps, M::CaptionColor, 12, 13, c.DefaultTextColor);
                steps.push_back({M::FrameColor, -1, Long(c.DefaultTextColor)});
            } else if (name == QLatin1String("ModeInd")) {
                steps.push_back({M::TicColor, 0, Long(c.PanelGaugeColor)});
            } else if (name == QLatin1String("GenAnn")) {
                Range(steps, M::CaptionColor, 0, 7, 0x00FFFFFF);
                const QString text = QStringLiteral("ACFT TYPE");
                steps.push_back({M::Caption, 0, Variant::FromText(text)});
                steps.push_back({M::CaptionX, 0, Variant::FromSingle(modMain::EstimateTextWidth(text, 0, 0))});
            }
            break;
        default:
            break;
    }
    return steps;
}
