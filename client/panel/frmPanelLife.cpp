// The panel window's life: its unload, its close box, its activation, its
// tick timer and the NO DATA mark.
#include <QCloseEvent>
#include <QTimer>
#include <algorithm>
#include "client/panel/IPanelHost.h"
#include "client/panel/NoDataMark.h"
#include "client/panel/frmPanel.h"
#include "client/panel/frmPanelParts.h"
#include "client/state/ClientGlobals.h"

using namespace PanelParts;

void frmPanel::Unload()
{
    ClientGlobals& g = Globals();
    const QRect r = geometry();
    g.PanelWidth = r.width() * kTwipsPerPixel;
    g.PanelHeight = r.height() * kTwipsPerPixel;
    g.PanelTop = r.top() * kTwipsPerPixel;
    g.PanelLeft = r.left() * kTwipsPerPixel;
    tick_->stop();
    ForgetCdu();
    for (QWidget* w : Collection(PanelCollection::Acf)) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    for (auto& c : collections_)
        c.clear();
    unloading_ = true;
    close();
    // A tick or a display pass of this window may be under way (the rebuild
    // that unloads it came in while it let events in): the window goes once
    // it is over, never under it.
    if (passes_ > 0)
        deleteAfterPass_ = true;
    else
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
    keyPreview_ = Globals().KeyCommandsOn == 1;
}

void frmPanel::StartTick()
{
    // A configuration reply starts the tick again: the link is back.
    liveTold_.clear();
    recordTick_ = false;
    tick_->start(Globals().PanelTickInterval);
}

void frmPanel::StopTick() { tick_->stop(); }

void frmPanel::RecordArrived()
{
    if (!tick_->isActive())
        return;
    // The tick is queued rather than run here, so it stays a message of its
    // own after the socket's. A record at the pace this client asked the
    // server for is ticked at once, even where that pace is faster than the
    // panel's own interval; faster records than either wait.
    const ClientGlobals& g = Globals();
    const qint64 interval = std::clamp<qint64>(g.TalkToFsInterval, 1, g.PanelTickInterval);
    const qint64 since = lastTick_.isValid() ? lastTick_.elapsed() : interval;
    tick_->start(TickDelayForRecord(since, interval));
    recordTick_ = true;
}

void frmPanel::ShowNoData(bool noData)
{
    if (!noData) {
        if (noDataMark_)
            noDataMark_->hide();
        return;
    }
    if (!noDataMark_)
        noDataMark_ = new NoDataMark(this);
    noDataMark_->setGeometry(rect());
    noDataMark_->raise();
    noDataMark_->show();
}

bool frmPanel::NoDataShown() const { return noDataMark_ && !noDataMark_->isHidden(); }

int frmPanel::TickDelayForRecord(qint64 sinceLastTickMs, qint64 intervalMs)
{
    const qint64 soonest = intervalMs - intervalMs / 4;
    return static_cast<int>(std::clamp<qint64>(soonest - sinceLastTickMs, 0, soonest));
}

bool frmPanel::TickRunning() const { return tick_->isActive(); }
