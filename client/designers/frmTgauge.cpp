#include "client/designers/frmTgauge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "client/designers/ColourSwatch.h"
#include "client/designers/IDesignerSession.h"
#include "platform/agauge/IAGauge.h"

frmTgauge::frmTgauge(IDesignerSession& session, IAGauge& tape, QWidget* parent)
    : DesignerDialog(parent),
      session_(session),
      presets_([&session] { return static_cast<OleColor>(session.GaugeColour()); }),
      designer_(tape, presets_, session.GaugeColour())
{
    Build();
    loadError_ = designer_.Load();
    ShowForm();
}

void frmTgauge::Build()
{
    SetUpWindow(QStringLiteral("Engine instrument settings"), 5265, 3615);

    auto check = [&](const char* name, const char* text, int left, int top, int width = 1800) {
        auto* b = new QCheckBox(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        Place(b, left, top, width, 255);
        return b;
    };
    auto box = [&](const char* name, int left, int top, bool filtered, bool minus) {
        auto* e = new QLineEdit(QString::fromLatin1(name), this);
        e->setObjectName(QString::fromLatin1(name));
        Place(e, left, top, 735, 285);
        if (filtered)
            connect(e, &QLineEdit::textEdited, this, [this, e, minus] { NumericBox_Change(e, minus); });
        return e;
    };
    auto swatch = [&](const char* name, int left, int top) {
        auto* s = new ColourSwatch(this);
        s->setObjectName(QString::fromLatin1(name));
        Place(s, left, top, 255, 255);
        connect(s, &ColourSwatch::Released, this, [this, s](Qt::MouseButton b) { Swatch_Release(s, b); });
        return s;
    };
    auto label = [&](const char* name, const char* text, int left, int top) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        Place(l, left, top, 1500, 255);
        return l;
    };

    chkAmber = check("chkAmber", "Amber line", 120, 120, 1335);
    txtAmberLine = box("txtAmberLine", 1560, 120, true, true);
    clrAmber = swatch("clrAmber", 2400, 120);
    chkRed = check("chkRed", "Red line", 120, 480, 1335);
    txtRedline = box("txtRedline", 1560, 480, true, false);
    clrRed = swatch("clrRed", 2400, 480);
    label("lblMax", "Scale max", 120, 840);
    txtMax = box("txtMax", 1560, 840, true, false);
    lblMin = label("lblMin", "Scale min", 120, 1200);
    txtMin = box("txtMin", 1560, 1200, true, true);
    lblMin->hide();
    txtMin->hide();
    label("lblScalar", "Scalar", 120, 1560);
    txtScalar = box("txtScalar", 1560, 1560, false, false);
    txtScalar->setText(QStringLiteral("1"));
    label("lblTape", "Tape/Needle colour", 2880, 120);
    clrTape = swatch("clrTape", 4680, 120);
    label("lblScale", "Scale colour", 2880, 480);
    clrScale = swatch("clrScale", 4680, 480);
    chkValue = check("chkValue", "Numeral", 2880, 840, 1335);
    clrValue = swatch("clrValue", 4680, 840);
    chkLR = check("chkLR", "Mirror (L <> R)", 2880, 1200);
    chkRepeat = check("chkRepeat", "Repeat settings for all engines", 120, 2280, 3000);
    lblType = label("lblType", "Type", 2880, 1560);
    cboAcft = new QComboBox(this);
    cboAcft->setObjectName(QStringLiteral("cboAcft"));
    cboAcft->addItems({QStringLiteral("747"), QStringLiteral("F100"), QStringLiteral("737")});
    Place(cboAcft, 3600, 1560, 1335, 315);
    lblType->hide();
    cboAcft->hide();
    chkDual = check("chkDual", "Dual type", 2880, 1920);
    chkDual->hide();
    connect(chkDual, &QCheckBox::clicked, this, [this] { chkDual_Click(); });

    cmdDefault = new QPushButton(QStringLiteral("Default"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdExit = new QPushButton(QStringLiteral("OK"), this);
    cmdDefault->setObjectName(QStringLiteral("cmdDefault"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    Place(cmdDefault, 1440, 3000, 1095, 375);
    Place(cmdCancel, 2640, 3000, 1095, 375);
    Place(cmdExit, 3960, 3000, 1095, 375);
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdDefault, &QPushButton::clicked, this, [this] { cmdDefault_Click(); });
}

void frmTgauge::ShowForm()
{
    const TapeForm& f = designer_.Form();
    const std::pair<QLineEdit*, QString> texts[] = {
        {txtAmberLine, f.AmberLine}, {txtRedline, f.Redline}, {txtMax, f.Max}, {txtMin, f.Min}, {txtScalar, f.Scalar}};
    for (const auto& [box, text] : texts) {
        QSignalBlocker block(box);
        box->setText(text);
    }
    const std::pair<ColourSwatch*, int32_t> swatches[] = {{clrAmber, f.AmberColour},
                                                          {clrRed, f.RedColour},
                                                          {clrTape, f.TapeColour},
                                                          {clrScale, f.ScaleColour},
                                                          {clrValue, f.ValueColour}};
    for (const auto& [s, colour] : swatches)
        s->SetColour(colour);
    const std::pair<QCheckBox*, bool> checks[] = {{chkAmber, f.Amber}, {chkRed, f.Red},       {chkValue, f.Value},
                                                  {chkLR, f.Mirror},   {chkRepeat, f.Repeat}, {chkDual, f.Dual}};
    for (const auto& [c, on] : checks) {
        QSignalBlocker block(c);
        c->setChecked(on);
    }
    cboAcft->setCurrentIndex(f.Family);
    for (QWidget* w : findChildren<QWidget*>())
        if (f.Enabled.contains(w->objectName()))
            w->setEnabled(f.Enabled.value(w->objectName()));
}

void frmTgauge::TakeForm()
{
    TapeForm& f = designer_.Form();
    f.AmberLine = txtAmberLine->text();
    f.Redline = txtRedline->text();
    f.Max = txtMax->text();
    f.Min = txtMin->text();
    f.Scalar = txtScalar->text();
    f.AmberColour = clrAmber->Colour();
    f.RedColour = clrRed->Colour();
    f.TapeColour = clrTape->Colour();
    f.ScaleColour = clrScale->Colour();
    f.ValueColour = clrValue->Colour();
    f.Amber = chkAmber->isChecked();
    f.Red = chkRed->isChecked();
    f.Value = chkValue->isChecked();
    f.Mirror = chkLR->isChecked();
    f.Repeat = chkRepeat->isChecked();
    f.Dual = chkDual->isChecked();
}

void frmTgauge::chkDual_Click() { chkLR->setEnabled(chkDual->isChecked()); }

void frmTgauge::NumericBox_Change(QLineEdit* box, bool minusAllowed) { FilterNumericBox(box, minusAllowed); }

void frmTgauge::Swatch_Release(ColourSwatch* swatch, Qt::MouseButton button)
{
    if (button != Qt::LeftButton || !swatch->isEnabled())
        return;
    PickColour(swatch);
}

void frmTgauge::cmdExit_Click()
{
    TakeForm();
    FinishOk(designer_.Ok(session_.EngineCopies()));
}

int frmTgauge::Run(IDesignerSession& session, QWidget* owner) { return RunOnEngineGauge<frmTgauge>(session, owner); }
