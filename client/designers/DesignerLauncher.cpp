#include "client/designers/DesignerLauncher.h"

#include <QDialog>

#include "client/designers/IDesignerSession.h"
#include "client/designers/frmAGauge.h"
#include "client/designers/frmDGauge.h"
#include "client/designers/frmMgauge.h"
#include "client/designers/frmMiscG.h"
#include "client/designers/frmTgauge.h"

namespace DesignerLauncher {

Designer For(PanelCollection collection, const QString& gaugeName)
{
    switch (collection) {
        case PanelCollection::Glass:
        case PanelCollection::Acf:
        case PanelCollection::Nav:
            return Designer::Flight;
        case PanelCollection::Tape:
            return Designer::Tape;
        case PanelCollection::Misc:
        case PanelCollection::Radio:
            return Designer::Misc;
        case PanelCollection::Eng:
            if (gaugeName == QLatin1String("EngInd") || gaugeName == QLatin1String("EngAnn"))
                return Designer::None;
            return Designer::Engine;
        case PanelCollection::Fuel:
            return Designer::Engine;
        case PanelCollection::Dig:
            return Designer::Digital;
        case PanelCollection::VB:
            return Designer::None;
    }
    return Designer::None;
}

int Open(PanelCollection collection, IDesignerSession& session, QWidget* owner)
{
    switch (For(collection, session.GaugeName())) {
        case Designer::Flight:
            return frmAGauge::Run(session, owner);
        case Designer::Tape:
            return frmTgauge::Run(session, owner);
        case Designer::Misc:
            return frmMiscG::Run(session, owner);
        case Designer::Engine:
            return frmMgauge::Run(session, owner);
        case Designer::Digital:
            return frmDGauge::Run(session, owner);
        case Designer::None:
            break;
    }
    session.DesignerReturned({false, session.Position(), false, -1});
    return QDialog::Rejected;
}

}  // namespace DesignerLauncher
