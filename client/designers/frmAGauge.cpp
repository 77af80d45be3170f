#include "client/designers/frmAGauge.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "client/designers/ColourSwatch.h"
#include "common/curves/INeedleCurve.h"
#include "common/curves/frmXY.h"
#include "platform/dialogs/Dialogs.h"

frmAGauge::frmAGauge(IDesignerSession& session, TridomoModel& gauge, QWidget* parent)
    : DesignerDialog(parent), session_(session), editor_(gauge, session)
{
    Build();
    SetTabs();
    editor_.Load();
    ShowForm();
}

void frmAGauge::Build()
{
    SetUpWindow(QStringLiteral("Flight instrument settings"), 8880, 5865);

    auto label = [&](QWidget* parent, const QString& name, const QString& text, int left, int top, int width = 900) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        Place(l, left, top, width, 255);
        return l;
    };
    auto box = [&](Txt t, QWidget* parent, int left, int top, int width = 495) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(FlightForm::Name(t));
        Place(e, left, top, width, 285);
        Texts[static_cast<size_t>(t)] = e;
        return e;
    };
    auto swatch = [&](Clr c, QWidget* parent, int left, int top) {
        auto* s = new ColourSwatch(parent);
        s->setObjectName(FlightForm::Name(c));
        Place(s, left, top, 255, 255);
        Swatches[static_cast<size_t>(c)] = s;
        connect(s, &ColourSwatch::Released, this, [this, c](Qt::MouseButton b) { Swatch_Release(c, b); });
        return s;
    };
    auto check = [&](Chk c, QWidget* parent, const QString& text, int left, int top, int width, bool captionLeft) {
        auto* b = new QCheckBox(text, parent);
        b->setObjectName(FlightForm::Name(c));
        if (captionLeft)
            b->setLayoutDirection(Qt::RightToLeft);
        Place(b, left, top, width, 255);
        Checks[static_cast<size_t>(c)] = b;
        return b;
    };

    static const char* const captions[] = {"Scale 0",  "Vstall",    "Vfe",         "Vno",       "Vne",
                                           "Red stop", "Scale top", "Scale Start", "Scale Stop"};
    static const Txt valueBoxes[] = {Txt::Min,  Txt::Vs,  Txt::Vfe,     Txt::Vno,   Txt::Vne,
                                     Txt::Stop, Txt::Max, Txt::ScStart, Txt::ScStop};
    for (int k = 0; k < 9; ++k) {
        const int top = 240 + 360 * k;
        Label1[static_cast<size_t>(k)] =
            label(this, QStringLiteral("Label1(%1)").arg(k), QString::fromLatin1(captions[k]), 480, top);
        QLineEdit* e = box(valueBoxes[k], this, 1440, top);
        const Txt t = valueBoxes[k];
        if (k <= 4 || k == 6)
            connect(e, &QLineEdit::textEdited, this, [this, t] { NumericBox_Change(t); });
    }
    static const struct {
        Clr swatch;
        int left, top;
    } swatches[] = {
        {Clr::Vs, 120, 600},    {Clr::Vfe, 120, 960},    {Clr::Vno, 120, 1320},  {Clr::Vne, 120, 1680},
        {Clr::Blue, 2160, 240}, {Clr::Tics, 2160, 1800}, {Clr::Ind, 2160, 2160}, {Clr::Name, 2160, 2520},
        {Clr::Tas, 2160, 3600}, {Clr::Mach, 2160, 3960}, {Clr::Sky, 2160, 4320}, {Clr::Earth, 2160, 4680},
    };
    for (const auto& s : swatches)
        swatch(s.swatch, this, s.left, s.top);
    static const char* const swatchCaptions[] = {"Digit/Stop color", "Numerals", "Name color", "Sky color",
                                                 "Earth color"};
    static const int swatchTops[] = {1800, 2160, 2520, 4320, 4680};
    for (int k = 0; k < 5; ++k)
        Label1[static_cast<size_t>(9 + k)] = label(this, QStringLiteral("Label1(%1)").arg(9 + k),
                                                   QString::fromLatin1(swatchCaptions[k]), 2520, swatchTops[k], 1400);

    check(Chk::Blueline, this, QStringLiteral("Blue line"), 2520, 240, 1215, true);
    box(Txt::BlueLine, this, 3960, 240);
    check(Chk::Redline, this, QStringLiteral("Red line"), 2520, 600, 1215, true)
        ->setToolTip(QStringLiteral("no longer active"));
    check(Chk::Annulars, this, QStringLiteral("Rings"), 2520, 960, 1215, true);
    check(Chk::Barpole, this, QStringLiteral("Barber pole"), 2520, 1320, 1215, true);
    box(Txt::Name, this, 3480, 2520, 1935);
    lblUnit = label(this, QStringLiteral("lblUnit"), QStringLiteral("Unit"), 2520, 2880);
    box(Txt::Unit, this, 3480, 2880, 1935);
    check(Chk::Tas, this, QStringLiteral("TAS indication"), 2520, 3600, 1455, false);
    check(Chk::Mach, this, QStringLiteral("Mach indication"), 2520, 3960, 1455, false);
    check(Chk::Rmi, this, QStringLiteral("RMI mode"), 4200, 3240, 1575, false);
    check(Chk::Roll, this, QStringLiteral("Roll bank scale"), 4200, 3600, 1455, false);
    check(Chk::Shape, this, QStringLiteral("Jet type"), 4200, 3960, 1575, false);
    check(Chk::Ttg, this, QStringLiteral("TTG indication"), 4200, 4320, 1455, false);
    check(Chk::Baro, this, QStringLiteral("Display Inches of HG"), 4200, 4680, 1935, false);
    check(Chk::Bubbles, this, QStringLiteral("Show air bubbles"), 4200, 5040, 1935, false);

    auto frame = [&](const QString& name, int left, int top, int width, int height, const QString& title) {
        auto* f = new QGroupBox(title, this);
        f->setObjectName(name);
        Place(f, left, top, width, height);
        return f;
    };
    auto option = [&](QGroupBox* parent, const QString& name, const QString& text, int left, int top) {
        auto* o = new QRadioButton(text, parent);
        o->setObjectName(name);
        Place(o, left, top, 1575, 375);
        return o;
    };
    FraSpoiler = frame(QStringLiteral("FraSpoiler"), 6600, 2760, 2055, 1095, QString());
    optSpoiler = option(FraSpoiler, QStringLiteral("optSpoiler"), QStringLiteral("Spoiler indicator"), 120, 240);
    optHeat = option(FraSpoiler, QStringLiteral("optHeat"), QStringLiteral("Carb heat indicator"), 120, 600);
    FraJetstart = frame(QStringLiteral("FraJetstart"), 6600, 3960, 2055, 1095, QString());
    optJetstart = option(FraJetstart, QStringLiteral("optJetstart"), QStringLiteral("Jet starter indicator"), 120, 240);
    optMagneto = option(FraJetstart, QStringLiteral("optMagneto"), QStringLiteral("Magneto indicator"), 120, 600);

    fraNeedle = frame(QStringLiteral("fraNeedle"), 4800, 0, 3855, 2415, QStringLiteral("Needle type"));
    lblFontID = label(fraNeedle, QStringLiteral("lblFontID"), QStringLiteral("Needle ID"), 240, 360);
    QLineEdit* needleId = box(Txt::NeedleID, fraNeedle, 1200, 360);
    QFont bold = needleId->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    needleId->setFont(bold);
    connect(needleId, &QLineEdit::textEdited, this, [this] { txtNeedleID_Change(); });
    cmdSens = new QPushButton(QStringLiteral("Non-linear"), fraNeedle);
    cmdSens->setObjectName(QStringLiteral("cmdSens"));
    Place(cmdSens, 2640, 360, 975, 255);
    connect(cmdSens, &QPushButton::clicked, this, [this] { cmdSens_Click(); });
    static const char* const types[] = {"Pointer", "Triangle", "Arrow"};
    static const int typeLefts[] = {240, 2640, 1560};
    for (int k = 0; k < 3; ++k) {
        auto* o =
            option(fraNeedle, QStringLiteral("optNType(%1)").arg(k), QString::fromLatin1(types[k]), typeLefts[k], 720);
        o->setGeometry(o->x(), o->y(), Px(1000), o->height());
        o->setToolTip(QStringLiteral("Actual shape depends on image in library"));
        optNType[static_cast<size_t>(k)] = o;
        connect(o, &QRadioButton::clicked, this, [this, k] { optNType_Click(k); });
    }
    check(Chk::Stop, fraNeedle, QStringLiteral("NeedleStop"), 240, 1080, 1215, true);
    Label4 = label(fraNeedle, QStringLiteral("Label4"), QStringLiteral("Stopvalue"), 1920, 1080);
    box(Txt::NeedleStop, fraNeedle, 2880, 1080, 615);
    Label2 = label(fraNeedle, QStringLiteral("Label2"), QStringLiteral("Colour"), 240, 1560);
    swatch(Clr::Needle, fraNeedle, 1200, 1560);
    lblscalar = label(fraNeedle, QStringLiteral("lblscalar"), QStringLiteral("Scalar"), 1920, 1560);
    box(Txt::Scalar, fraNeedle, 2880, 1560, 615);
    cboParams = new QComboBox(fraNeedle);
    cboParams->setObjectName(QStringLiteral("cboParams"));
    cboParams->setToolTip(QStringLiteral("Change panel"));
    Place(cboParams, 1080, 1920, 2535, 315);

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    Place(cmdCancel, 6240, 5400, 1095, 375);
    cmdExit = new QPushButton(QStringLiteral("OK"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    Place(cmdExit, 7560, 5400, 1095, 375);
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmAGauge::SetTabs()
{
    QWidget* order[] = {Texts[size_t(Txt::Min)],
                        Texts[size_t(Txt::Vs)],
                        Texts[size_t(Txt::Vfe)],
                        Texts[size_t(Txt::Vno)],
                        Texts[size_t(Txt::Vne)],
                        Texts[size_t(Txt::Stop)],
                        Texts[size_t(Txt::Max)],
                        Texts[size_t(Txt::ScStart)],
                        Texts[size_t(Txt::ScStop)],
                        Checks[size_t(Chk::Blueline)],
                        Texts[size_t(Txt::BlueLine)],
                        Checks[size_t(Chk::Redline)],
                        Checks[size_t(Chk::Rmi)],
                        Checks[size_t(Chk::Roll)],
                        Checks[size_t(Chk::Tas)],
                        Checks[size_t(Chk::Mach)],
                        Checks[size_t(Chk::Ttg)],
                        cmdCancel,
                        cmdExit};
    for (size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
}

QWidget* frmAGauge::Control(const QString& name) const
{
    if (objectName() == name)
        return const_cast<frmAGauge*>(this);
    return findChild<QWidget*>(name);
}

void frmAGauge::ShowForm()
{
    const FlightForm& f = editor_.Form();
    for (size_t k = 0; k < Texts.size(); ++k) {
        QSignalBlocker block(Texts[k]);
        Texts[k]->setText(f.Texts[k]);
        QPalette p = Texts[k]->palette();
        const auto back = f.TextBacks.find(static_cast<int>(k));
        p.setColor(QPalette::Base, back != f.TextBacks.end() ? ColourSwatch::ToQColor(*back) : QColor(Qt::white));
        Texts[k]->setPalette(p);
    }
    for (size_t k = 0; k < Swatches.size(); ++k)
        Swatches[k]->SetColour(f.Colours[k]);
    for (size_t k = 0; k < Checks.size(); ++k) {
        QSignalBlocker block(Checks[k]);
        Checks[k]->setChecked(f.Checks[k] != 0);
    }
    (f.Check(Chk::Heat) ? optHeat : optSpoiler)->setChecked(true);
    (f.Check(Chk::Magneto) ? optMagneto : optJetstart)->setChecked(true);
    for (size_t k = 0; k < optNType.size(); ++k) {
        QSignalBlocker block(optNType[k]);
        optNType[k]->setAutoExclusive(false);
        optNType[k]->setChecked(f.NeedleType == static_cast<int>(k));
        optNType[k]->setAutoExclusive(true);
    }
    {
        QSignalBlocker block(cboParams);
        cboParams->clear();
        for (const DesignerDataItem& item : editor_.Items())
            cboParams->addItem(item.Text, item.Slot);
        cboParams->setCurrentIndex(f.DataItem);
    }
    Label1[6]->setText(f.MaxCaption);
    for (auto it = f.Enabled.begin(); it != f.Enabled.end(); ++it)
        if (QWidget* w = Control(it.key()))
            w->setEnabled(it.value());
    for (auto it = f.Shown.begin(); it != f.Shown.end(); ++it)
        if (QWidget* w = Control(it.key()))
            w->setVisible(it.value());
}

void frmAGauge::TakeForm()
{
    FlightForm& f = editor_.Form();
    for (size_t k = 0; k < Texts.size(); ++k)
        f.Texts[k] = Texts[k]->text();
    for (size_t k = 0; k < Swatches.size(); ++k)
        f.Colours[k] = Swatches[k]->Colour();
    for (size_t k = 0; k < Checks.size(); ++k)
        f.Checks[k] = Checks[k]->isChecked() ? 1 : 0;
    f.Check(Chk::Heat) = optHeat->isChecked() ? 1 : 0;
    f.Check(Chk::Magneto) = optMagneto->isChecked() ? 1 : 0;
    f.NeedleType = -1;
    for (size_t k = 0; k < optNType.size(); ++k)
        if (optNType[k]->isChecked())
            f.NeedleType = static_cast<int>(k);
    f.DataItem = cboParams->currentIndex();
}

void frmAGauge::txtNeedleID_Change()
{
    TakeForm();
    editor_.NeedleNumber(Texts[size_t(Txt::NeedleID)]->text());
    ShowForm();
}

void frmAGauge::NumericBox_Change(Txt t)
{
    QLineEdit* e = Texts[static_cast<size_t>(t)];
    const bool minus = t != Txt::Max;
    FilterNumericBox(e, minus);
}

void frmAGauge::optNType_Click(int index)
{
    TakeForm();
    editor_.SetNeedleType(index);
}

void frmAGauge::Swatch_Release(Clr c, Qt::MouseButton button)
{
    ColourSwatch* s = Swatches[static_cast<size_t>(c)];
    if (button == Qt::LeftButton) {
        PickColour(s);
    }
    if (c == Clr::Needle) {
        TakeForm();
        editor_.SetNeedleColour(s->Colour());
    }
}

void frmAGauge::cmdSens_Click()
{
    TakeForm();
    std::unique_ptr<INeedleCurve> curve = editor_.NeedleCurve();
    if (!curve)
        return;
    frmXY editorWindow(CurveEditorModel::Variant::Client, this);
    editorWindow.InitForGauge(curve.get());
    Dialogs().ExecModal(&editorWindow);
}

void frmAGauge::cmdExit_Click()
{
    TakeForm();
    FinishOk(editor_.Apply());
}

int frmAGauge::Run(IDesignerSession& session, QWidget* owner)
{
    TridomoModel* gauge = session.Gauge3D();
    if (!gauge)
        return Decline(session);
    frmAGauge dialog(session, *gauge, owner);
    const int result = dialog.ExecAt(session, dialog.Editor().Missing(), owner);
    Return(session, result == QDialog::Accepted, dialog.pos());
    return result;
}
