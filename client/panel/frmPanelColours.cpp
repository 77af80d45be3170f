// The panel window's colour walks over whole collections.
#include "client/panel/IAGauges.h"
#include "client/panel/frmPanel.h"
#include "tridomo/control/UserTridomo.h"

void frmPanel::SetGaugeBackColors(int32_t oldColour, int32_t newColour)
{
    for (PanelCollection c : {PanelCollection::Acf, PanelCollection::Nav, PanelCollection::Eng, PanelCollection::Fuel})
        SetGaugeCommonColors(c);
    for (PanelCollection c :
         {PanelCollection::Dig, PanelCollection::Tape, PanelCollection::Radio, PanelCollection::Misc})
        SetBackColors(c, oldColour, newColour);
}

void frmPanel::SetGaugeCommonColors(PanelCollection c)
{
    for (QWidget* w : Collection(c)) {
        // The engine collection also holds the 2D engine boxes.
        if (auto* g = qobject_cast<UserTridomo*>(w))
            PanelColourWalk::CommonColours(*g, g->objectName(), CommonChoice);
        else if (CommonChoice.BackColours)
            agauges_->SetBackColor(w, CommonChoice.GaugeColour);
    }
}

void frmPanel::SetBackColors(PanelCollection c, int32_t oldColour, int32_t newColour)
{
    for (QWidget* w : Collection(c))
        PanelColourWalk::BackColours(*agauges_, w, oldColour, newColour, colours_.PanelGaugeColor);
}
