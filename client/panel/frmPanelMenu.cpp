// What the main window's Panel menu asks of the panel window.
#include "client/panel/frmPanel.h"
#include "common/log/Log.h"
#include "tridomo/control/UserTridomo.h"

namespace {
QColor Colour(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
}  // namespace

void frmPanel::MirrorGauges(int panelWidth)
{
    using C = PanelCollection;
    for (C c : {C::Glass, C::Acf, C::Nav, C::Fuel, C::Eng, C::Dig, C::Tape, C::Radio, C::Misc, C::VB}) {
        for (QWidget* w : Collection(c)) {
            const int left = panelWidth - w->x() - w->width();
            // Every gauge moves now; the savers store a 3D gauge's place
            // from where it stands.
            if (auto* g = qobject_cast<UserTridomo*>(w))
                g->SetControlLeft(static_cast<int16_t>(left));
            w->move(left, w->y());
        }
    }
}

void frmPanel::SetDay()
{
    colours_.PanelBackColor = dayPanelColour_;
    colours_.PanelFrameColor = dayFrameColour_;
    colours_.DefaultTextColor = 0x00FFFFFF;
    colours_.LampCautionColor = 0x0040A2FF;
    colours_.LampOffColor = 0x00608080;
    QPalette p = palette();
    p.setColor(QPalette::Window, Colour(colours_.PanelBackColor));
    setPalette(p);
    InitCollections(/*withReadoutsAndTapes=*/false);
}
