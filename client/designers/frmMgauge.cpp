#include "client/designers/frmMgauge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "client/designers/ColourSwatch.h"

frmMgauge::frmMgauge(IDesignerSession& session, TridomoModel& gauge, QWidget* parent)
    : DesignerDialog(parent), session_(session), designer_(gauge, session)
{
    Build();
    designer_.Load();
    SetTabs();
    ShowForm();
}

void frmMgauge::Build()
{
    SetUpWindow(QStringLiteral("Engine instrument settings"), 9150, 6105);

    auto edit = [&](QWidget* parent, const QString& name, int left, int top, int width = 615) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(name);
        Place(e, left, top, width, 285);
        return e;
    };
    auto label = [&](QWidget* parent, const QString& text, int left, int top, int width = 960) {
        auto* l = new QLabel(text, parent);
        Place(l, left, top, width, 255);
        return l;
    };
    auto swatch = [&](ESwatch s, QWidget* parent, int left, int top) {
        auto* w = new ColourSwatch(parent);
        w->setObjectName(EngineForm::SwatchName(s));
        Place(w, left, top, 255, 255);
        Swatches[size_t(s)] = w;
        connect(w, &ColourSwatch::Released, this, [this, s](Qt::MouseButton b) { Swatch_Release(s, b); });
        return w;
    };
    auto check = [&](ECheck c, QWidget* parent, const QString& text, int left, int top, int width = 1455) {
        auto* b = new QCheckBox(text, parent);
        b->setObjectName(EngineForm::CheckName(c));
        Place(b, left, top, width, 255);
        Checks[size_t(c)] = b;
        return b;
    };

    // The left block: one row per box, a column per scale.
    for (int b = 0; b < int(EBox::Count); ++b) {
        const int top = 240 + 360 * b;
        label(this, EngineForm::BoxCaption(EBox(b)), 480, top);
        for (int c = 0; c < 2; ++c) {
            QLineEdit* e = edit(this, EngineForm::BoxName(EBox(b), c), 1440 + 750 * c, top);
            Boxes[size_t(c)][size_t(b)] = e;
            connect(e, &QLineEdit::textEdited, this, [this, e] { NumericBox_Change(e); });
        }
    }
    swatch(ESwatch::Base, this, 120, 600);
    swatch(ESwatch::Green, this, 120, 1320);
    swatch(ESwatch::Yellow, this, 120, 2040);
    swatch(ESwatch::Red, this, 120, 2760);

    // The middle block.
    swatch(ESwatch::Name, this, 3000, 240);
    check(ECheck::Name, this, QStringLiteral("Namelabel"), 3360, 240);
    txtName = edit(this, QStringLiteral("txtName"), 3360, 600, 1455);
    swatch(ESwatch::Unit, this, 3000, 1200);
    check(ECheck::Unit, this, QStringLiteral("Unitlabel"), 3360, 1200);
    txtCaption = edit(this, QStringLiteral("txtCaption"), 3360, 1560, 1455);
    swatch(ESwatch::Scale, this, 3000, 2160);
    auto* lblScale = label(this, QStringLiteral("Scale"), 3360, 2160);
    lblScale->setObjectName(QStringLiteral("lblScale"));
    swatch(ESwatch::Value, this, 3000, 2520);
    check(ECheck::Value, this, QStringLiteral("Numeral"), 3360, 2520);
    check(ECheck::Redline, this, QStringLiteral("Red line"), 3360, 3000);
    check(ECheck::Labels, this, QStringLiteral("Digits"), 3360, 3360);
    check(ECheck::Annulars, this, QStringLiteral("Rings"), 3360, 3720);
    swatch(ESwatch::Tics, this, 3000, 4200);
    check(ECheck::Tics, this, QStringLiteral("Stops"), 3360, 4200);
    check(ECheck::Tic1, this, QStringLiteral("Small Stops"), 3360, 4560);
    connect(Checks[size_t(ECheck::Tics)], &QCheckBox::clicked, this, [this] { chkTics_Click(); });
    connect(Checks[size_t(ECheck::Tic1)], &QCheckBox::clicked, this, [this] { chkTic1_Click(); });
    for (int c = 0; c < 2; ++c) {
        txtDelta[size_t(c)] = edit(this, QStringLiteral("txtDelta(%1)").arg(c), 5160 + 600 * c, 4200, 495);
        txtDelta1[size_t(c)] = edit(this, QStringLiteral("txtDelta1(%1)").arg(c), 5160 + 600 * c, 4560, 495);
        for (QLineEdit* e : {txtDelta[size_t(c)], txtDelta1[size_t(c)]})
            connect(e, &QLineEdit::textEdited, this, [this, e] { NumericBox_Change(e); });
    }

    // The needle frame.
    fraNeedle = new QGroupBox(QStringLiteral("Needle"), this);
    fraNeedle->setObjectName(QStringLiteral("fraNeedle"));
    Place(fraNeedle, 5040, 240, 3975, 2655);
    label(fraNeedle, QStringLiteral("Needle ID"), 240, 360);
    txtNeedleID = edit(fraNeedle, QStringLiteral("txtNeedleID"), 1200, 360, 495);
    QFont bold = txtNeedleID->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    txtNeedleID->setFont(bold);
    connect(txtNeedleID, &QLineEdit::textEdited, this, [this] { txtNeedleID_Change(); });
    static const char* const types[] = {"Pointer", "Triangle", "Arrow", "Sector"};
    for (int k = 0; k < 4; ++k) {
        auto* o = new QRadioButton(QString::fromLatin1(types[k]), fraNeedle);
        o->setObjectName(QStringLiteral("optNType(%1)").arg(k));
        o->setToolTip(k < 3 ? QStringLiteral("Actual shape depends on image in library")
                            : QStringLiteral("Sector, no image"));
        Place(o, 240 + 900 * k, 720, 900, 255);
        optNType[size_t(k)] = o;
        connect(o, &QRadioButton::clicked, this, [this, k] { optNType_Click(k); });
    }
    check(ECheck::Stop, fraNeedle, QStringLiteral("NeedleStop"), 240, 1080, 1215);
    label(fraNeedle, QStringLiteral("Stopvalue"), 1920, 1080);
    txtNeedlestop = edit(fraNeedle, QStringLiteral("txtNeedlestop"), 2880, 1080, 615);
    label(fraNeedle, QStringLiteral("Colour"), 240, 1560);
    swatch(ESwatch::Needle, fraNeedle, 1200, 1560);
    label(fraNeedle, QStringLiteral("Scalar"), 1920, 1560);
    txtScalar = edit(fraNeedle, QStringLiteral("txtScalar"), 2880, 1560, 615);
    cboParams = new QComboBox(fraNeedle);
    cboParams->setObjectName(QStringLiteral("cboParams"));
    cboParams->setToolTip(QStringLiteral("Change panel"));
    Place(cboParams, 240, 2040, 3495, 315);

    // The bottom row.
    check(ECheck::Repeat, this, QStringLiteral("Repeat settings for next engines"), 5040, 5280, 3000);
    frmUnit = new QGroupBox(QStringLiteral("Unit"), this);
    frmUnit->setObjectName(QStringLiteral("frmUnit"));
    Place(frmUnit, 1800, 4680, 1815, 795);
    static const char* const units[] = {"USG/Hr", "Lbs/Hr"};
    for (int k = 0; k < 2; ++k) {
        auto* o = new QRadioButton(QString::fromLatin1(units[k]), frmUnit);
        o->setObjectName(QStringLiteral("optUnit(%1)").arg(k));
        Place(o, 120, 240 + 255 * k, 1500, 255);
        optUnit[size_t(k)] = o;
        connect(o, &QRadioButton::clicked, this, [this, k] { optUnit_Click(k); });
    }
    auto button = [&](QPushButton*& b, const char* name, const char* text, int left) {
        b = new QPushButton(QString::fromLatin1(text), this);
        b->setObjectName(QString::fromLatin1(name));
        Place(b, left, 5520, 1095, 375);
    };
    button(cmdStandard, "cmdStandard", "Standard", 3840);
    button(cmdEicas, "cmdEicas", "EICAS", 5160);
    button(cmdCancel, "cmdCancel", "Cancel", 6480);
    button(cmdExit, "cmdExit", "OK", 7800);
    cmdExit->setDefault(true);
    connect(cmdStandard, &QPushButton::clicked, this, [this] { cmdStandard_Click(); });
    connect(cmdEicas, &QPushButton::clicked, this, [this] { cmdEicas_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
}

void frmMgauge::SetTabs()
{
    std::vector<QWidget*> order;
    static const EBox boxes[] = {EBox::Min,    EBox::BaseStart,  EBox::BaseStop, EBox::Greenline,
                                 EBox::GrStop, EBox::YellowLine, EBox::YelStop,  EBox::Redline,
                                 EBox::Top,    EBox::Max,        EBox::ScStart,  EBox::ScStop};
    const bool oil = designer_.Kind().layout == EngineKind::Layout::Oil;
    if (oil)
        for (EBox b : boxes)
            order.push_back(Boxes[1][size_t(b)]);
    if (oil)
        order.insert(order.end(), {txtScalar, Checks[size_t(ECheck::Redline)]});
    for (EBox b : boxes)
        order.push_back(Boxes[0][size_t(b)]);
    if (!oil)
        order.insert(order.end(), {txtScalar, Checks[size_t(ECheck::Redline)]});
    order.insert(order.end(),
                 {Checks[size_t(ECheck::Labels)], Checks[size_t(ECheck::Tics)], txtDelta[0],
                  Checks[size_t(ECheck::Tic1)], Checks[size_t(ECheck::Annulars)], Checks[size_t(ECheck::Value)],
                  Checks[size_t(ECheck::Name)], txtName, Checks[size_t(ECheck::Unit)], txtCaption, optUnit[0],
                  optUnit[1], Checks[size_t(ECheck::Stop)], txtNeedlestop});
    for (size_t k = 1; k < order.size(); ++k)
        setTabOrder(order[k - 1], order[k]);
}

void frmMgauge::ShowForm()
{
    const EngineForm& f = designer_.Form();
    setWindowTitle(f.Title);
    for (int c = 0; c < 2; ++c)
        for (size_t b = 0; b < size_t(EBox::Count); ++b) {
            QLineEdit* e = Boxes[size_t(c)][b];
            QSignalBlocker block(e);
            e->setText(f.Boxes[size_t(c)][b]);
            QPalette p = e->palette();
            const auto tint = f.Tints.find(e->objectName());
            p.setColor(QPalette::Base, tint != f.Tints.end() ? ColourSwatch::ToQColor(*tint) : QColor(Qt::white));
            e->setPalette(p);
        }
    const std::pair<QLineEdit*, QString> texts[] = {
        {txtDelta[0], f.Delta[0]},   {txtDelta[1], f.Delta[1]}, {txtDelta1[0], f.Delta1[0]},
        {txtDelta1[1], f.Delta1[1]}, {txtScalar, f.Scalar},     {txtNeedlestop, f.NeedleStop},
        {txtNeedleID, f.NeedleID},   {txtName, f.Name},         {txtCaption, f.Unit}};
    for (const auto& [e, text] : texts) {
        QSignalBlocker block(e);
        e->setText(text);
    }
    for (size_t s = 0; s < Swatches.size(); ++s)
        Swatches[s]->SetColour(f.Colours[s]);
    for (size_t c = 0; c < Checks.size(); ++c) {
        QSignalBlocker block(Checks[c]);
        Checks[c]->setChecked(f.Checks[c] != 0);
    }
    for (size_t k = 0; k < optNType.size(); ++k) {
        optNType[k]->setAutoExclusive(false);
        optNType[k]->setChecked(f.NeedleType == int(k));
        optNType[k]->setAutoExclusive(true);
    }
    for (size_t k = 0; k < optUnit.size(); ++k) {
        optUnit[k]->setAutoExclusive(false);
        optUnit[k]->setChecked(f.UnitOption == int(k));
        optUnit[k]->setAutoExclusive(true);
    }
    {
        QSignalBlocker block(cboParams);
        cboParams->clear();
        for (const DesignerDataItem& item : designer_.Items())
            cboParams->addItem(item.Text, item.Slot);
        cboParams->setCurrentIndex(f.DataItem);
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (f.Enabled.contains(name))
            w->setEnabled(f.Enabled.value(name));
        if (f.Shown.contains(name))
            w->setVisible(f.Shown.value(name));
    }
}

void frmMgauge::TakeForm()
{
    EngineForm& f = designer_.Form();
    for (int c = 0; c < 2; ++c)
        for (size_t b = 0; b < size_t(EBox::Count); ++b)
            f.Boxes[size_t(c)][b] = Boxes[size_t(c)][b]->text();
    for (int c = 0; c < 2; ++c) {
        f.Delta[size_t(c)] = txtDelta[size_t(c)]->text();
        f.Delta1[size_t(c)] = txtDelta1[size_t(c)]->text();
    }
    f.Scalar = txtScalar->text();
    f.NeedleStop = txtNeedlestop->text();
    f.NeedleID = txtNeedleID->text();
    f.Name = txtName->text();
    f.Unit = txtCaption->text();
    for (size_t s = 0; s < Swatches.size(); ++s)
        f.Colours[s] = Swatches[s]->Colour();
    for (size_t c = 0; c < Checks.size(); ++c)
        f.Checks[c] = Checks[c]->isChecked() ? 1 : 0;
    f.NeedleType = -1;
    for (size_t k = 0; k < optNType.size(); ++k)
        if (optNType[k]->isChecked())
            f.NeedleType = int(k);
    f.DataItem = cboParams->currentIndex();
}

void frmMgauge::NumericBox_Change(QLineEdit* box) { FilterNumericBox(box, true); }

void frmMgauge::txtNeedleID_Change()
{
    TakeForm();
    designer_.NeedleNumber(txtNeedleID->text());
    ShowForm();
}

void frmMgauge::optNType_Click(int index)
{
    TakeForm();
    designer_.SetNeedleType(index);
}

void frmMgauge::optUnit_Click(int index)
{
    TakeForm();
    designer_.SetUnit(index);
    ShowForm();
}

void frmMgauge::chkTics_Click()
{
    TakeForm();
    designer_.SetStops(Checks[size_t(ECheck::Tics)]->isChecked());
    ShowForm();
}

void frmMgauge::chkTic1_Click()
{
    TakeForm();
    designer_.SetSmallStops(Checks[size_t(ECheck::Tic1)]->isChecked());
    ShowForm();
}

void frmMgauge::Swatch_Release(ESwatch s, Qt::MouseButton button)
{
    ColourSwatch* w = Swatches[size_t(s)];
    if (button == Qt::LeftButton) {
        PickColour(w);
    }
    if (s == ESwatch::Needle) {
        TakeForm();
        designer_.SetNeedleColour(w->Colour());
    }
}

void frmMgauge::cmdStandard_Click()
{
    TakeForm();
    designer_.Standard();
    ShowForm();
}

void frmMgauge::cmdEicas_Click()
{
    TakeForm();
    designer_.Eicas();
    ShowForm();
}

void frmMgauge::cmdExit_Click()
{
    TakeForm();
    FinishOk(designer_.Ok());
}

int frmMgauge::Run(IDesignerSession& session, QWidget* owner)
{
    TridomoModel* gauge = session.Gauge3D();
    if (!gauge)
        return Decline(session);
    frmMgauge dialog(session, *gauge, owner);
    const int result = dialog.ExecAt(session, dialog.Designer().Missing(), owner);
    const bool ok = result == QDialog::Accepted;
    const bool repeat = ok && dialog.Designer().Form().Check(ECheck::Repeat) != 0;
    Return(session, ok, dialog.pos(), repeat, session.EngineCopies3D().size());
    return result;
}
