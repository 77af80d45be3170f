#include "client/designers/frmDGauge.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "client/designers/ColourSwatch.h"
#include "client/designers/IDesignerSession.h"
#include "platform/agauge/IAGauge.h"

frmDGauge::frmDGauge(IDesignerSession& session, IAGauge& readout, QWidget* parent)
    : DesignerDialog(parent), session_(session), designer_(readout)
{
    SetUpWindow(QStringLiteral("Advanced Digital settings"), 5400, 2490);

    chkBox = new QCheckBox(QStringLiteral("Box"), this);
    chkBox->setObjectName(QStringLiteral("chkBox"));
    chkBox->setToolTip(QStringLiteral("Bevelled appearance"));
    Place(chkBox, 360, 240, 1215, 255);
    connect(chkBox, &QCheckBox::clicked, this, [this] { chkBox_Click(); });
    auto swatch = [&](const char* name, const char* text, int top) {
        auto* s = new ColourSwatch(this);
        s->setObjectName(QString::fromLatin1(name));
        s->setToolTip(QStringLiteral("Right-click to open palette"));
        Place(s, 360, top, 255, 255);
        auto* l = new QLabel(QString::fromLatin1(text), this);
        Place(l, 720, top, 1215, 255);
        connect(s, &ColourSwatch::Released, this, [this, s](Qt::MouseButton b) { Swatch_Release(s, b); });
        return s;
    };
    clrText = swatch("clrText", "Digit Color", 600);
    clrBack = swatch("clrBack", "Back Color", 960);
    auto* scalar = new QLabel(QStringLiteral("Scalar"), this);
    Place(scalar, 720, 1320, 735, 255);
    txtScalar = new QLineEdit(QStringLiteral("1"), this);
    txtScalar->setObjectName(QStringLiteral("txtScalar"));
    Place(txtScalar, 1560, 1320, 735, 285);
    chkRepeat = new QCheckBox(QStringLiteral("Repeat settings for all engines"), this);
    chkRepeat->setObjectName(QStringLiteral("chkRepeat"));
    Place(chkRepeat, 2760, 1200, 2520, 615);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    Place(cmdCancel, 1800, 2040, 1095, 375);
    cmdExit = new QPushButton(QStringLiteral("OK"), this);
    Place(cmdExit, 3120, 2040, 1095, 375);
    cmdExit->setDefault(true);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });

    loadError_ = designer_.Load();
    ShowForm();
}

void frmDGauge::ShowForm()
{
    const DigitalForm& f = designer_.Form();
    QSignalBlocker b1(chkBox), b2(chkRepeat);
    chkBox->setChecked(f.Box);
    chkRepeat->setChecked(f.Repeat);
    clrText->SetColour(f.TextColour);
    clrBack->SetColour(f.BackColour);
    txtScalar->setText(f.Scalar);
}

void frmDGauge::TakeForm()
{
    DigitalForm& f = designer_.Form();
    f.Box = chkBox->isChecked();
    f.Repeat = chkRepeat->isChecked();
    f.TextColour = clrText->Colour();
    f.BackColour = clrBack->Colour();
    f.Scalar = txtScalar->text();
}

void frmDGauge::chkBox_Click()
{
    TakeForm();
    designer_.SetBox(chkBox->isChecked());
}

void frmDGauge::Swatch_Release(ColourSwatch* swatch, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    PickColour(swatch);
}

void frmDGauge::cmdExit_Click()
{
    TakeForm();
    FinishOk(designer_.Ok(session_.EngineCopies()));
}

int frmDGauge::Run(IDesignerSession& session, QWidget* owner) { return RunOnEngineGauge<frmDGauge>(session, owner); }
