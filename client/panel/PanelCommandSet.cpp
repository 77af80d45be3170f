#include "client/panel/PanelCommandSet.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include "client/commands/VirtualKeys.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "tridomo/control/UserTridomo.h"

namespace {

QChar RegionalDecimal()
{
    const QString& d = Globals().DecimalSeparator;
    return d.size() == 1 ? d.at(0) : QLatin1Char('.');
}

}  // namespace

PanelCommandSet::PanelCommandSet(frmPanel& panel)
    : Sender(Globals().PendingPanelCommand, RegionalDecimal()), panel_(panel)
{
    qApp->installEventFilter(this);
}

PanelCommandSet::~PanelCommandSet() = default;

bool PanelCommandSet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !panel_.KeyPreview())
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != &panel_ && !panel_.isAncestorOf(widget)))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // A key the key table has no code for is taken and does nothing.
    if (const int virtualKey = VirtualKeys::VirtualKey(*key); virtualKey != 0)
        panel_.Form_KeyDown(virtualKey, VirtualKeys::ShiftState(*key), key->timestamp());
    return true;
}

QString PanelCommandSet::NdCodeBase() const
{
    const UserTridomo* nd = panel_.Gauge3D(QStringLiteral("ND"));
    return nd ? nd->CodeBase() : QString();
}

QString PanelCommandSet::NdDispType() const
{
    const UserTridomo* nd = panel_.Gauge3D(QStringLiteral("ND"));
    return nd ? nd->DispType() : QString();
}

QString PanelCommandSet::NdMode() const
{
    const UserTridomo* nd = panel_.Gauge3D(QStringLiteral("ND"));
    return nd ? nd->Mode() : QString();
}

void PanelCommandSet::SetNdCaptionId(int id)
{
    if (UserTridomo* nd = panel_.Gauge3D(QStringLiteral("ND")))
        nd->SetCaptionID(static_cast<int16_t>(id));
}

void PanelCommandSet::SwitchMode(const QString& mode) { panel_.SwitchMode(mode); }

void PanelCommandSet::CycleWaypoints(int step)
{
    if (panel_.CycleWaypoints)
        panel_.CycleWaypoints(step);
}

void PanelCommandSet::RequestMapUpdate() { panel_.SetUpdateMap(true); }

int PanelCommandSet::SubPanelIndex() const { return panel_.Host() ? panel_.Host()->SubPanelIndex() : -1; }

int PanelCommandSet::SubPanelCount() const { return panel_.Host() ? panel_.Host()->SubPanelCount() : 0; }

// A sub-panel change rebuilds the panel window, so it runs after the key or
// driver call that asked for it has left the panel.
void PanelCommandSet::SelectSubPanel(int index)
{
    if (IPanelHost* host = panel_.Host())
        QTimer::singleShot(0, qApp, [host, index] { host->SelectSubPanel(index); });
}

void PanelCommandSet::ReloadPanel()
{
    if (IPanelHost* host = panel_.Host())
        QTimer::singleShot(0, qApp, [host] { host->ReloadPanel(); });
}

bool PanelCommandSet::CduPageUp() { return panel_.Fms().CduPageUp(); }

void PanelCommandSet::TypeSpecificCduCommands(int code) { panel_.Fms().TypeSpecificCduCommands(code); }

void PanelCommandSet::CduLsk(int key) { panel_.Fms().Cdu_Lsk(key); }

void PanelCommandSet::CduRsk(int key) { panel_.Fms().Cdu_Rsk(key); }

void PanelCommandSet::TypeScratchpad(int character) { panel_.Fms().TypeScratchpad(character); }

void PanelCommandSet::SetStatusText(int panel, const QString& text)
{
    if (panel_.Host())
        panel_.Host()->SetStatusText(panel, text);
}
