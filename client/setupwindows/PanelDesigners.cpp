#include "client/setupwindows/PanelDesigners.h"
#include <QApplication>
#include "client/designers/DesignerLauncher.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/PanelDesignerSession.h"

namespace {

// The designers whose OK carries a "repeat for all engines" box.
bool HasRepeatBox(DesignerLauncher::Designer d)
{
    return d == DesignerLauncher::Designer::Tape || d == DesignerLauncher::Designer::Engine ||
           d == DesignerLauncher::Designer::Digital;
}

}  // namespace

bool PanelDesigners::HasDesigner(GaugeFamily family) const { return family != GaugeFamily::None; }

DesignerHandBack PanelDesigners::Open(GaugeFamily family, frmPanel& panel, const QString& title, QPoint position)
{
    QWidget* gauge = panel.cntgauge;
    if (!gauge)
        return {position, true, std::nullopt};
    const PanelCollection collection = SetupFamily::CollectionOf(family);
    const DesignerLauncher::Designer designer = DesignerLauncher::For(collection, gauge->objectName());
    PanelDesignerSession session(panel, gauge, family, title, position);
    DesignerLauncher::Open(collection, session, QApplication::activeModalWidget());
    // A designer that ended without handing back counts as cancelled.
    const DesignerReturn how = session.Returned().value_or(DesignerReturn{false, position, false, -1});
    DesignerHandBack back{how.Position, !how.Ok, std::nullopt};
    if (how.Ok && HasRepeatBox(designer))
        back.repeat = how.RepeatForEngines;
    if (how.Ok && how.CurrentCopy >= 0) {
        const std::vector<QWidget*> copies = session.Copies();
        if (how.CurrentCopy < static_cast<int>(copies.size()))
            back.editedCopy = copies[static_cast<size_t>(how.CurrentCopy)];
    }
    return back;
}
