#include "client/panel/frmLocate.h"
#include "client/panel/frmPanel.h"
#include "tridomo/control/UserTridomo.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Where the dialog stood when it last closed: it opens there again.
QPoint& RememberedPlace()
{
    static QPoint place(-1, -1);
    return place;
}
}  // namespace

frmLocate::frmLocate(frmPanel& panel) : QDialog(nullptr), panel_(panel)
{
    if (RememberedPlace().x() >= 0)
        move(RememberedPlace());
    setObjectName(QStringLiteral("frmLocate"));
    setWindowTitle(QStringLiteral("Instrument setup"));
    panel_.SetTag(QStringLiteral("1"));
    if (panel_.cntgauge)
        opened_ = panel_.cntgauge->geometry();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(panel_.cntgauge ? panel_.cntgauge->objectName() : QString(), this));
    auto* buttons = new QHBoxLayout;
    cmdSave = new QPushButton(QStringLiteral("Save Gauge"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons);
    connect(cmdSave, &QPushButton::clicked, this, &frmLocate::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLocate::cmdCancel_Click);
}

frmLocate::~frmLocate() { panel_.SetTag(QStringLiteral("0")); }

void frmLocate::cmdSave_Click()
{
    if (QWidget* gauge = panel_.cntgauge) {
        if (auto* g = qobject_cast<UserTridomo*>(gauge)) {
            g->SetControlLeft(static_cast<int16_t>(gauge->x()));
            g->SetControlTop(static_cast<int16_t>(gauge->y()));
        }
        panel_.SaveGauges(gauge, 1, 1);
    }
    panel_.SetTag(QStringLiteral("0"));
    RememberedPlace() = pos();
    accept();
}

void frmLocate::cmdCancel_Click()
{
    if (panel_.cntgauge && opened_.isValid())
        panel_.cntgauge->setGeometry(opened_);
    panel_.SetTag(QStringLiteral("0"));
    RememberedPlace() = pos();
    reject();
}
