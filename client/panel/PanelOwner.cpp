#include "client/panel/PanelOwner.h"
#include <QLineEdit>
#include <QTimer>
#include "client/panel/IPanelHost.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmSetup.h"

PanelOwner::PanelOwner(IPanelHost& host, QWidget* parent, std::function<IFmsLink*()> fms)
    : host_(host), parent_(parent), fms_(std::move(fms))
{
    // Repaints the panel from the values it holds while no record arrives.
    repaint_ = new QTimer(this);
    repaint_->setObjectName(QStringLiteral("tmrShow"));
    repaint_->setInterval(100);
    connect(repaint_, &QTimer::timeout, this, &PanelOwner::Repaint);
}

PanelOwner::~PanelOwner()
{
    // The panel window outlives the owner's members: it must not keep the FMS.
    if (panel_)
        panel_->SetFmsLink(nullptr);
}

frmPanel* PanelOwner::Panel() const { return panel_.data(); }

frmSetup* PanelOwner::Setup() const { return setup_.data(); }

frmPanel* PanelOwner::MakePanel()
{
    auto* panel = new frmPanel(&host_, parent_);
    panel->SetOwner(this);
    panel->SetFmsLink(fms_ ? fms_() : nullptr);
    return panel;
}

frmPanel* PanelOwner::Made()
{
    if (!panel_)
        panel_ = MakePanel();
    return panel_.data();
}

void PanelOwner::Build()
{
    if (!panel_) {
        panel_ = MakePanel();
        // A panel built again (a new cockpit from the server) works with the
        // same FMS master, so its CDU is built as before.
        if (master_) {
            panel_->SetFMC(master_->fmc);
            panel_->SetHasMaster(master_->hasMaster);
            panel_->SetIsMaster(master_->isMaster);
        }
    }
    // Loading the settings window builds the panel; it stays hidden.
    setup_ = new frmSetup(panel_, parent_);
    setup_->txtEng->setEnabled(true);
    setup_->StartRepaint = [this] { repaint_->start(); };
    setup_->ReplacePanel = [this](frmPanel* old) { return Replace(old); };
    panel_->show();
}

frmPanel* PanelOwner::Replace(frmPanel* old)
{
    // The fresh window talks to the same FMS master as the old one.
    const QString fmc = old ? old->FMC() : QString();
    const bool hasMaster = old && old->HasMaster();
    const bool isMaster = old && old->IsMaster();
    panel_ = nullptr;
    if (old)
        Unload(old);
    panel_ = MakePanel();
    if (!fmc.isEmpty())
        panel_->SetFMC(fmc);
    panel_->SetHasMaster(hasMaster);
    panel_->SetIsMaster(isMaster);
    return panel_.data();
}

void PanelOwner::Unload(frmPanel* panel)
{
    // Its tick stops before the window is let go of; the window itself is
    // deleted once a tick or display pass of it that is under way is over.
    panel->StopTick();
    panel->Unload();
}

void PanelOwner::ShowSetup()
{
    repaint_->stop();
    if (!setup_)
        Build();
    setup_->show();
    setup_->txtEng->setEnabled(true);
}

void PanelOwner::Close()
{
    if (frmPanel* panel = panel_) {
        master_ = MasterState{panel->FMC(), panel->HasMaster(), panel->IsMaster()};
        // No tick or repaint reaches the window from here on.
        panel_ = nullptr;
        if (panel->isMinimized())
            panel->showNormal();
        Unload(panel);
    }
    if (setup_) {
        setup_->close();
        setup_->deleteLater();
        setup_ = nullptr;
    }
    repaint_->stop();
}

void PanelOwner::Tick()
{
    if (!host_.PanelEnabled() || record_.isEmpty())
        return;
    if (panel_)
        panel_->StartPanel(record_);
}

void PanelOwner::Repaint()
{
    if (panel_ && host_.PanelEnabled())
        panel_->display();
}

void PanelOwner::StartTick()
{
    if (panel_)
        panel_->StartTick();
}

void PanelOwner::StopTick()
{
    if (panel_)
        panel_->StopTick();
}

void PanelOwner::RecordArrived()
{
    if (panel_)
        panel_->RecordArrived();
}

void PanelOwner::SetRepaintTimer(bool on)
{
    if (on)
        repaint_->start();
    else
        repaint_->stop();
}

void PanelOwner::ReadBack(frmPanel& panel, QWidget* gauge)
{
    if (panel.ReadBack(gauge) && host_.PanelEnabled())
        panel.display();
}
