#include "client/panel/PanelMouse.h"
#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include "client/panel/ISetupWindows.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "platform/dialogs/Dialogs.h"
#include "tridomo/control/UserTridomo.h"

PanelMouse::PanelMouse(frmPanel& panel) : QObject(&panel), panel_(panel)
{
    panel_.setAcceptDrops(true);
    panel_.installEventFilter(this);  // the drops on the window itself
    qApp->installEventFilter(this);   // the mouse on its gauges and labels
}

bool PanelMouse::Locked() const { return Globals().LockControls != 0; }

QWidget* PanelMouse::ControlOf(QWidget* w) const
{
    while (w && w->parentWidget() != &panel_)
        w = w->parentWidget();
    if (!w)
        return nullptr;
    for (int c = 0; c < 10; ++c)
        for (QWidget* member : panel_.Collection(static_cast<PanelCollection>(c)))
            if (member == w)
                return w;
    return nullptr;
}

void PanelMouse::OpenGaugeSetup(QWidget* gauge, bool testBusy)
{
    panel_.cntgauge = gauge;
    if (testBusy && panel_.Tag().toDouble() != 0)
        return;
    SetupWindows().ShowGaugeSetup(panel_, gauge);
}

void PanelMouse::OpenLabelSetup(QLabel* label, bool testBusy)
{
    panel_.cntgauge = label;
    if (testBusy && panel_.Tag().toDouble() != 0)
        return;
    SetupWindows().ShowLabelSetup(panel_, label);
}

void PanelMouse::DragLabel(QLabel* label)
{
    // The label stays in place while its outline follows the pointer.
    auto* drag = new QDrag(label);
    auto* data = new QMimeData;
    data->setData(QLatin1String(kLabelMime), QByteArray::number(reinterpret_cast<quintptr>(label)));
    drag->setMimeData(data);
    drag->setPixmap(label->grab());
    drag->exec(Qt::MoveAction);
}

bool PanelMouse::DropLabel(QLabel* label, const QPoint& pos)
{
    if (!label || ControlOf(label) != label)
        return false;
    // A release over a gauge or a label (the dragged one too) moves nothing.
    if (QWidget* under = panel_.childAt(pos); under && ControlOf(under))
        return false;
    label->move(pos);
    panel_.SaveVBCont(label);
    return true;
}

bool PanelMouse::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == &panel_ && (type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop)) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(QLatin1String(kLabelMime)))
            return false;
        if (type != QEvent::Drop) {
            drop->acceptProposedAction();
            return true;
        }
        const quintptr id = drop->mimeData()->data(QLatin1String(kLabelMime)).toULongLong();
        QLabel* label = nullptr;
        for (QWidget* w : panel_.Collection(PanelCollection::VB))
            if (reinterpret_cast<quintptr>(w) == id)
                label = qobject_cast<QLabel*>(w);
        if (DropLabel(label, drop->position().toPoint()))
            drop->acceptProposedAction();
        else
            drop->ignore();
        return true;
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    QWidget* control = widget ? ControlOf(widget) : nullptr;
    auto* mouse = static_cast<QMouseEvent*>(event);

    // A gauge move: from the press to the release, inside the panel.
    if (moving_ && type == QEvent::MouseMove && control == moving_) {
        moving_->move(panel_.mapFromGlobal(mouse->globalPosition().toPoint()) - grab_);
        return true;
    }
    if (moving_ && type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        QWidget* gauge = moving_;
        moving_ = nullptr;
        if (auto* g = qobject_cast<UserTridomo*>(gauge)) {
            g->SetControlLeft(static_cast<int16_t>(gauge->x()));
            g->SetControlTop(static_cast<int16_t>(gauge->y()));
        }
        panel_.SaveGauges(gauge, 1, 1);
        return true;
    }
    if (!control || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick))
        return false;

    auto* label = qobject_cast<QLabel*>(control);
    if (type == QEvent::MouseButtonDblClick) {
        if (mouse->button() != Qt::LeftButton)
            return true;
        if (label)
            OpenLabelSetup(label, true);
        else
            OpenGaugeSetup(control, true);
        return true;
    }
    switch (mouse->button()) {
        case Qt::LeftButton:
            if (Locked())
                return true;
            if (label) {
                DragLabel(label);
            } else {
                moving_ = control;
                grab_ = panel_.mapFromGlobal(mouse->globalPosition().toPoint()) - control->pos();
            }
            return true;
        case Qt::RightButton:
            if (label)
                OpenLabelSetup(label, false);
            else
                OpenGaugeSetup(control, true);
            return true;
        default:
            return true;
    }
}
