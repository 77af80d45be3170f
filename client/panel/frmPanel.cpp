// The panel window: its making, its published state and its controls. The
// build, the 3D gauges' set-up and placement with the ND's modes, the 2D
// boxes, the tick and the window's life have files of their own
// (frmPanelBuild.cpp, frmPanelPlace.cpp, frmPanelBoxes.cpp,
// frmPanelTick.cpp, frmPanelLife.cpp).
#include "client/panel/frmPanel.h"
#include <QHostInfo>
#include <QTimer>
#include "client/panel/AGaugeHost.h"
#include "client/panel/IFmsLink.h"
#include "client/panel/IPanelHost.h"
#include "client/panel/IPanelOwner.h"
#include "client/panel/PanelCommandSet.h"
#include "client/panel/PanelInstruments.h"
#include "client/panel/PanelMouse.h"
#include "client/panel/PanelNdMap.h"
#include "client/panel/frmPanelParts.h"
#include "client/state/ClientGlobals.h"
#include "common/log/Log.h"
#include "tridomo/control/UserTridomo.h"

using namespace PanelParts;

namespace {
// The owner of a panel made alone: the window answers through its host.
class LoneOwner : public IPanelOwner {
public:
    explicit LoneOwner(IPanelHost* host) : host_(host) {}
    void HoldRepaint(bool held) override
    {
        if (host_)
            host_->SetRepaintTimer(!held);
    }
    void ReadBack(frmPanel& panel, QWidget* gauge) override
    {
        if (panel.ReadBack(gauge) && (!host_ || host_->PanelEnabled()))
            panel.display();
    }

private:
    IPanelHost* host_;
};
}  // namespace

frmPanel::frmPanel(IPanelHost* host, QWidget* parent)
    : QWidget(parent, Qt::Window),
      host_(host),
      loneOwner_(std::make_unique<LoneOwner>(host)),
      noFms_(std::make_unique<NoFms>()),
      agauges_(std::make_unique<AGaugeHost>()),
      presets_([this] { return static_cast<OleColor>(colours_.PanelGaugeColor); })
{
    fms_ = noFms_.get();
    owner_ = loneOwner_.get();
    InitLiveUpdate();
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
    tick_->setObjectName(QStringLiteral("PanelTick"));
    tick_->setTimerType(Qt::PreciseTimer);
    connect(tick_, &QTimer::timeout, this, [this] {
        // A tick brought by a record puts the interval back with half an
        // interval more: while records come at the server's pace, each one
        // brings its own tick rather than finding the timer's tick just gone
        // and waiting; when they stop, the timer ticks at its interval again.
        const int interval = Globals().PanelTickInterval;
        tick_->start(recordTick_ ? interval + interval / 2 : interval);
        recordTick_ = false;
        lastTick_.start();
        if (host_)
            host_->PanelTick();
    });
    ndMap_ = std::make_unique<PanelNdMap>(*this);
    InitNavData = [this](float range, int& symbols, int& lines) {
        symbols = 0;
        lines = -1;
        if (UserTridomo* nd = Gauge3D(QStringLiteral("ND")))
            ndMap_->InitGlassMap(*nd, range, ndMapOriginX_, ndMapOriginY_, symbols, lines);
    };
    CycleWaypoints = [this](int step) { ndMap_->CycleWaypoints(step); };
    commands_ = std::make_unique<PanelCommandSet>(*this);
    mouse_ = new PanelMouse(*this);
}

frmPanel::~frmPanel() { ForgetCdu(); }

void frmPanel::ForgetCdu()
{
    // The FMS lives for the whole run; this window's CDU does not.
    if (cdu_ && fms_)
        fms_->CduDisplayGone(cdu_);
    cdu_ = nullptr;
}

bool frmPanel::ServerConnected() const { return host_ && host_->LinkConnected(); }

void frmPanel::SetOwner(IPanelOwner* owner) { owner_ = owner ? owner : loneOwner_.get(); }

void frmPanel::SetFmsLink(IFmsLink* fms) { fms_ = fms ? fms : noFms_.get(); }

void frmPanel::SetAGauges(std::unique_ptr<IAGauges> gauges)
{
    agauges_ = gauges ? std::move(gauges) : std::make_unique<AGaugeHost>();
}

void frmPanel::SetFMC(const QString& host)
{
    fmc_ = host;
    fmcShare_ = "\\\\" + host + "\\Vantrel\\FMS\\";
    fmcFile_ = "ND_" + host.toUpper();
    ndFile_ = "ND_" + QHostInfo::localHostName().toUpper();
}

void frmPanel::Report(const QString& tag, const QString& text)
{
    // The host's second status panel keeps the log too.
    if (host_)
        host_->SetStatusText(2, tag + text);
    else
        WriteLog(tag + text);
}

QWidget* frmPanel::Control(const QString& name, int index) const
{
    const auto it = arrays_.find(name);
    if (it == arrays_.end() || index < 0 || static_cast<size_t>(index) >= it->second.size())
        return nullptr;
    return it->second[static_cast<size_t>(index)];
}

int frmPanel::ControlCount(const QString& name) const
{
    const auto it = arrays_.find(name);
    return it == arrays_.end() ? 0 : static_cast<int>(it->second.size());
}

UserTridomo* frmPanel::Gauge3D(const QString& name, int index) const
{
    return qobject_cast<UserTridomo*>(Control(name, index));
}

int frmPanel::CheckValue(const QString& key) const
{
    const auto it = checks_.find(key);
    return it == checks_.end() ? 0 : it->second;
}

QWidget* frmPanel::LoadGaugeCopy(const QString& name, int index, GaugeType type)
{
    std::vector<QWidget*>& array = arrays_[name];
    if (array.size() <= static_cast<size_t>(index))
        array.resize(static_cast<size_t>(index) + 1, nullptr);
    QWidget*& slot = array[static_cast<size_t>(index)];
    if (!slot) {
        if (type == GaugeType::ThreeD) {
            auto* g = new UserTridomo(this);
            g->setObjectName(name);
            slot = g;
        } else {
            slot = agauges_->Create(name, index, this);
        }
        slot->setProperty("index", index);
        slot->hide();
        slot->setEnabled(false);
    }
    return slot;
}
