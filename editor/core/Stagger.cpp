#include "editor/core/Stagger.h"
#include <QLocale>
#include <cmath>
#include "tridomo/model/TridomoModel.h"

bool StaggerRequest::ParseOffset(const QString& text, double* out)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        *out = 0;
        return true;
    }
    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return false;
    *out = value;
    return true;
}

void Stagger::Apply(TridomoModel& gauge, const StaggerRequest& request)
{
    // Positions are single precision where the dialog reads them.
    if (request.scales)
        for (int16_t i = 0; i < gauge.Scales(); ++i) {
            gauge.SetScaleID(i);
            const float x = gauge.ScaleOriginX();
            const float y = gauge.ScaleOriginY();
            gauge.SetScaleOriginX(static_cast<float>(request.dx + x));
            gauge.SetScaleOriginY(static_cast<float>(request.dy + y));
        }
    if (request.captions)
        for (int16_t i = 0; i < gauge.Captions(); ++i) {
            gauge.SetCaptionID(i);
            const auto x = static_cast<float>(gauge.CaptionX());
            const auto y = static_cast<float>(gauge.CaptionY());
            gauge.SetCaptionX(request.dx + x);
            gauge.SetCaptionY(request.dy + y);
        }
    if (request.icons)
        for (int16_t i = 0; i < gauge.Icons(); ++i) {
            gauge.SetIconID(i);
            const auto x = static_cast<float>(gauge.IconX());
            const auto y = static_cast<float>(gauge.IconY());
            gauge.SetIconX(request.dx + x);
            gauge.SetIconY(request.dy + y);
        }
}
