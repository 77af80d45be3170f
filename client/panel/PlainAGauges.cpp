#include "client/panel/PlainAGauges.h"
#include "client/panel/MiscSettings.h"
#include "client/panel/RadioSettings.h"
#include "client/panel/ReadoutSettings.h"
#include "client/panel/TapeSettings.h"
#include <QFrame>
#include <cmath>

namespace {
QColor Colour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

template <class Settings>
void Place(QWidget* box, const Settings& s, const PanelColours& colours)
{
    const auto px = [](const std::optional<float>& v, int fallback) {
        return v && std::isfinite(*v) ? static_cast<int>(std::lround(*v)) : fallback;
    };
    box->setGeometry(px(s.Left, box->x()), px(s.Top, box->y()), px(s.Width, box->width()),
                     px(s.Height, box->height()));
    box->setStyleSheet(QStringLiteral("QFrame { border: 1px solid %1; }").arg(Colour(colours.PanelFrameColor).name()));
}
}  // namespace

QWidget* PlainAGauges::Create(const QString& control, int index, QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setObjectName(control);
    box->setProperty("index", index);
    box->setFrameShape(QFrame::Box);
    box->setGeometry(0, 0, 60, 40);
    box->hide();
    box->setEnabled(false);
    return box;
}

void PlainAGauges::SetStart(QWidget*, const std::vector<GaugeStep>&) {}

int PlainAGauges::Fonts(QWidget*) const { return 2; }

QString PlainAGauges::ApplyIndicator(QWidget* box, const ReadoutSettings& s, const PanelColours& colours)
{
    Place(box, s, colours);
    return {};
}

QString PlainAGauges::ApplyReadout(QWidget* box, const ReadoutSettings& s, const PanelColours& colours)
{
    Place(box, s, colours);
    return {};
}

QString PlainAGauges::ApplyTape(QWidget* box, const TapeSettings& s, const PanelColours& colours)
{
    Place(box, s, colours);
    return {};
}

QString PlainAGauges::ApplyMisc(QWidget* box, const MiscSettings& s, const PanelColours& colours)
{
    Place(box, s, colours);
    return {};
}

QString PlainAGauges::ApplyRadio(QWidget* box, const RadioSettings& s, const PanelColours& colours)
{
    Place(box, s, colours);
    return {};
}
