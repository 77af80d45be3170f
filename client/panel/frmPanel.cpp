#include "client/panel/frmPanel.h"
#include "client/panel/IPanelHost.h"
#include "client/state/ClientGlobals.h"
#include "common/ini/clsIniRw.h"
#include "common/paths/ProgramPaths.h"
#include <QCloseEvent>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kTwipsPerPixel = 15;
}

frmPanel::frmPanel(IPanelHost* host, QWidget* parent) : QWidget(parent, Qt::Window), host_(host)
{
    setObjectName(QStringLiteral("frmPanel"));
    setWindowTitle(QStringLiteral("Panel"));
    const ClientGlobals& g = Globals();
    setGeometry(g.PanelLeft / kTwipsPerPixel, g.PanelTop / kTwipsPerPixel, g.PanelWidth / kTwipsPerPixel,
                g.PanelHeight / kTwipsPerPixel);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    tick_ = new QTimer(this);
    connect(tick_, &QTimer::timeout, this, [this] {
        if (host_)
            host_->PanelTick();
    });
}

void frmPanel::SetFMC(const QString& host)
{
    fmc_ = host;
    fmcShare_ = "\\\\" + host + "\\Vantrel\\FMS\\";
    fmcFile_ = "ND_" + host.toUpper();
    ndFile_ = "ND_" + QHostInfo::localHostName().toUpper();
}

void frmPanel::InitPanel()
{
    if (!host_)
        return;
    host_->SetPanelName(QStringLiteral("No name"));
    const QString file = Globals().CockpitDir + Globals().PanelFileName + ".ini";
    const QString name = clsIniRw().ReadKey("General", "Name", ProgramPaths::ToLocalPath(file)).ToText();
    if (!name.isEmpty())
        host_->SetPanelName(name);
    setWindowTitle(host_->PanelName());
}

void frmPanel::StartPanel() { display(); }

void frmPanel::display() { update(); }

void frmPanel::Unload()
{
    ClientGlobals& g = Globals();
    const QRect r = geometry();
    g.PanelWidth = r.width() * kTwipsPerPixel;
    g.PanelHeight = r.height() * kTwipsPerPixel;
    g.PanelTop = r.top() * kTwipsPerPixel;
    g.PanelLeft = r.left() * kTwipsPerPixel;
    tick_->stop();
    unloading_ = true;
    close();
    deleteLater();
}

void frmPanel::closeEvent(QCloseEvent* event)
{
    if (unloading_) {
        event->accept();
        return;
    }
    // The user's close box ends the program the short way.
    event->ignore();
    if (host_)
        QTimer::singleShot(0, this, [host = host_] { host->QuitDirectly(); });
}

void frmPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    StartTick();
}

void frmPanel::StartTick() { tick_->start(Globals().PanelTickInterval); }

void frmPanel::StopTick() { tick_->stop(); }

bool frmPanel::TickRunning() const { return tick_->isActive(); }

frmSetup::frmSetup(frmPanel* panel, QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Panel setup"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Engines"), this));
    txtEng = new QLineEdit(this);
    txtEng->setEnabled(false);
    layout->addWidget(txtEng);
    if (panel)
        panel->InitPanel();
}
