#include "client/designers/frmMiscG.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include "client/designers/ColourSwatch.h"
#include "client/designers/IDesignerSession.h"
#include "client/state/ClientGlobals.h"
#include "platform/agauge/IAGauge.h"
#include "platform/dialogs/Dialogs.h"

frmMiscG::frmMiscG(IDesignerSession& session, IAGauge& gauge, QWidget* parent)
    : DesignerDialog(parent),
      session_(session),
      designer_(gauge, Globals(), MiscLampColours{session.LampAmberColour(), session.LampOffColour()})
{
    Build();
    loadMessage_ = designer_.Load(session.FunctionListPath());
    setWindowTitle(designer_.HasOptions() ? QStringLiteral("Advanced settings: ") + session.GaugeTitle()
                                          : QStringLiteral("No advanced options here"));
    ShowForm();
}

void frmMiscG::Build()
{
    SetUpWindow(6600, 4200);
    auto swatch = [&](const char* name, QLabel*& label, const char* text, int top) {
        auto* s = new ColourSwatch(this);
        s->setObjectName(QString::fromLatin1(name));
        Place(s, 240, top, 255, 255);
        connect(s, &ColourSwatch::Released, this, [this, s](Qt::MouseButton b) { Swatch_Release(s, b); });
        label = new QLabel(QString::fromLatin1(text), this);
        Place(label, 600, top, 1500, 255);
        return s;
    };
    clrNeedle = swatch("clrNeedle", lblNeedle, "Needle", 240);
    clrCaption = swatch("clrCaption", lblCaption, "Text lines", 600);
    clr2nd = swatch("clr2nd", lbl2nd, "2nd text line", 960);
    clrBlue = swatch("clrBlue", lblBlue, "Blue tape", 1320);
    auto check = [&](const char* name, const char* text, int top) {
        auto* c = new QCheckBox(QString::fromLatin1(text), this);
        c->setObjectName(QString::fromLatin1(name));
        Place(c, 240, top, 1800, 255);
        return c;
    };
    chkWide = check("chkWide", "Overlap", 1680);
    chkOutline = check("chkOutline", "Show box", 2040);
    chkBevel = check("chkBevel", "Show bevel", 2400);
    chkBevel->setTristate(true);
    chkDirection = check("chkDirection", "Invert action", 2760);
    lblAcft = new QLabel(QStringLiteral("Type label"), this);
    Place(lblAcft, 240, 3120, 1000, 255);
    txtAcft = new QLineEdit(this);
    txtAcft->setObjectName(QStringLiteral("txtAcft"));
    Place(txtAcft, 1320, 3120, 1500, 285);

    Frame3 = new QGroupBox(QStringLiteral("Annunciator bar"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Place(Frame3, 2280, 120, 4200, 3000);
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 18; ++i) {
        auto* b = new QPushButton(Frame3);
        b->setObjectName(QStringLiteral("optBox(%1)").arg(i));
        b->setCheckable(true);
        Place(b, 120 + 660 * (i / 3), 360 + 420 * (i % 3), 630, 375);
        group->addButton(b, i);
        connect(b, &QPushButton::clicked, this, [this, i] { optBox_Click(i); });
        optBox[size_t(i)] = b;
    }
    cboBoxes = new QComboBox(Frame3);
    cboBoxes->setObjectName(QStringLiteral("cboBoxes"));
    Place(cboBoxes, 120, 1800, 2400, 315);
    cmdBox = new QPushButton(QStringLiteral("Assign"), Frame3);
    cmdBox->setObjectName(QStringLiteral("cmdBox"));
    Place(cmdBox, 2640, 1800, 1095, 315);
    connect(cmdBox, &QPushButton::clicked, this, [this] { cmdBox_Click(); });
    chkInvert = new QCheckBox(QStringLiteral("Invert colors"), Frame3);
    chkInvert->setObjectName(QStringLiteral("chkInvert"));
    Place(chkInvert, 120, 2280, 1800, 255);
    connect(chkInvert, &QCheckBox::clicked, this, [this] { chkInvert_Click(); });

    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdExit = new QPushButton(QStringLiteral("OK"), this);
    Place(cmdCancel, 3960, 3600, 1095, 375);
    Place(cmdExit, 5280, 3600, 1095, 375);
    cmdExit->setDefault(true);
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmMiscG::ShowForm()
{
    const MiscForm& f = designer_.Form();
    const std::pair<ColourSwatch*, MiscControl> swatches[] = {{clrNeedle, MiscControl::Needle},
                                                              {clrCaption, MiscControl::Caption},
                                                              {clr2nd, MiscControl::Second},
                                                              {clrBlue, MiscControl::Blue}};
    const QLabel* labels[] = {lblNeedle, lblCaption, lbl2nd, lblBlue};
    for (size_t k = 0; k < 4; ++k) {
        const auto& [s, c] = swatches[k];
        const bool shown = f.Shown.value(c, false);
        s->setVisible(shown);
        const_cast<QLabel*>(labels[k])->setVisible(shown);
        if (f.Colours.contains(c))
            s->SetColour(f.Colours.value(c));
    }
    lblNeedle->setText(f.Labels.value(0));
    lblCaption->setText(f.Labels.value(1));
    lbl2nd->setText(f.Labels.value(2));
    const std::pair<QCheckBox*, MiscControl> checks[] = {{chkWide, MiscControl::Wide},
                                                         {chkOutline, MiscControl::Outline},
                                                         {chkBevel, MiscControl::Bevel},
                                                         {chkDirection, MiscControl::Direction}};
    for (const auto& [c, control] : checks) {
        c->setVisible(f.Shown.value(control, false));
        QSignalBlocker block(c);
        const int v = f.Checks.value(control, 0);
        c->setCheckState(v == 2 ? Qt::PartiallyChecked : v ? Qt::Checked : Qt::Unchecked);
    }
    txtAcft->setVisible(f.Shown.value(MiscControl::Acft, false));
    lblAcft->setVisible(txtAcft->isVisibleTo(this));
    txtAcft->setText(f.Acft);

    Frame3->setVisible(f.Annunciators);
    for (size_t i = 0; i < optBox.size(); ++i) {
        optBox[i]->setText(f.Boxes[i]);
        optBox[i]->setChecked(int(i) == f.BoxDown);
    }
    {
        QSignalBlocker block(cboBoxes);
        cboBoxes->clear();
        cboBoxes->addItems(f.Functions);
        cboBoxes->setCurrentIndex(f.Function);
    }
    cmdBox->setEnabled(f.AssignEnabled);
    QSignalBlocker block(chkInvert);
    chkInvert->setChecked(f.Invert == 1);
}

void frmMiscG::TakeForm()
{
    MiscForm& f = designer_.Form();
    const std::pair<ColourSwatch*, MiscControl> swatches[] = {{clrNeedle, MiscControl::Needle},
                                                              {clrCaption, MiscControl::Caption},
                                                              {clr2nd, MiscControl::Second},
                                                              {clrBlue, MiscControl::Blue}};
    for (const auto& [s, c] : swatches)
        if (f.Colours.contains(c))
            f.Colours[c] = s->Colour();
    const std::pair<QCheckBox*, MiscControl> checks[] = {{chkWide, MiscControl::Wide},
                                                         {chkOutline, MiscControl::Outline},
                                                         {chkBevel, MiscControl::Bevel},
                                                         {chkDirection, MiscControl::Direction}};
    for (const auto& [c, control] : checks)
        f.Checks[control] = c->checkState() == Qt::PartiallyChecked ? 2 : c->isChecked() ? 1 : 0;
    f.Acft = txtAcft->text();
    f.Function = cboBoxes->currentIndex();
}

void frmMiscG::optBox_Click(int box)
{
    TakeForm();
    designer_.ClickBox(box);
    ShowForm();
}

void frmMiscG::cmdBox_Click()
{
    TakeForm();
    designer_.Assign();
    ShowForm();
}

void frmMiscG::chkInvert_Click()
{
    TakeForm();
    designer_.SetInvert(chkInvert->isChecked());
    ShowForm();
}

void frmMiscG::Swatch_Release(ColourSwatch* swatch, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    PickColour(swatch);
}

void frmMiscG::cmdExit_Click()
{
    TakeForm();
    FinishOk(designer_.Ok());
}

int frmMiscG::Run(IDesignerSession& session, QWidget* owner)
{
    IAGauge* gauge = session.Gauge2D();
    if (!gauge)
        return Decline(session);
    frmMiscG dialog(session, *gauge, owner);
    if (!dialog.LoadMessage().isEmpty())
        MsgBox(dialog.LoadMessage(), MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"), owner);
    const int result = dialog.ExecAt(session, dialog.Designer().Missing(), owner);
    Return(session, result == QDialog::Accepted, dialog.pos());
    return result;
}
