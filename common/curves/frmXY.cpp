#include "common/curves/frmXY.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "common/curves/CurveGraph.h"

namespace {

// The window's layout is given in twips; 15 twips make a pixel.
int Px(int twips) { return twips / 15; }

}  // namespace

frmXY::frmXY(CurveEditorModel::Variant variant, QWidget* parent) : QDialog(parent), model_(variant)
{
    setWindowTitle(QStringLiteral("Sensitivity"));
    // No control box: the window closes through its buttons only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(Px(6075), Px(5130));

    Pic1 = new CurveGraph(model_, this);
    Pic1->setGeometry(Px(120), Px(120), Px(4400), Px(4400));
    txtX = new QLineEdit(QStringLiteral("0"), Pic1);
    txtX->setGeometry(Px(1200), 0, Px(855), Px(285));
    txtY = new QLineEdit(QStringLiteral("0"), Pic1);
    txtY->setGeometry(Px(2160), 0, Px(855), Px(285));
    // Display only: what is typed there changes nothing.
    txtX->setReadOnly(true);
    txtY->setReadOnly(true);

    optMode[0] = new QRadioButton(QStringLiteral("Linear"), this);
    optMode[0]->setGeometry(Px(4800), Px(600), Px(1215), Px(300));
    optMode[1] = new QRadioButton(QStringLiteral("2nd-degree"), this);
    optMode[1]->setGeometry(Px(4800), Px(960), Px(1275), Px(300));
    auto button = [this](const QString& text, int x, int y) {
        auto* b = new QPushButton(text, this);
        b->setGeometry(Px(x), Px(y), Px(1215), Px(375));
        b->setAutoDefault(false);
        return b;
    };
    cmdStart = button(QStringLiteral("Refresh"), 4800, 1560);
    cmdDefault = button(QStringLiteral("Default"), 4800, 2160);
    cmdCancel = button(QStringLiteral("Cancel"), 2880, 4680);
    cmdOK = button(QStringLiteral("OK"), 4560, 4680);

    // clicked, not toggled: a mode that a load selects writes nothing.
    connect(optMode[0], &QRadioButton::clicked, this, [this] { optMode_Click(0); });
    connect(optMode[1], &QRadioButton::clicked, this, [this] { optMode_Click(1); });
    connect(cmdStart, &QPushButton::clicked, this, &frmXY::cmdStart_Click);
    connect(cmdDefault, &QPushButton::clicked, this, &frmXY::cmdDefault_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmXY::cmdCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmXY::cmdOK_Click);
    Pic1->dragged = [this] { ShowTexts(); };
    optMode[0]->setChecked(true);
}

void frmXY::InitForGauge(INeedleCurve* needle)
{
    model_.InitForGauge(needle);
    cmdDefault->setVisible(true);
    ShowLoaded();
}

void frmXY::InitForStick(int id, int axisValue)
{
    IStickCurve* stick = sticks_ ? sticks_(id) : nullptr;
    model_.InitForStick(stick, id, axisValue);
    cmdDefault->setVisible(true);
    ShowLoaded();
}

void frmXY::ShowLoaded()
{
    const bool linear = model_.CurrentMode() == CurveEditorModel::Mode::Linear;
    optMode[linear ? 0 : 1]->setChecked(true);
    ShowTexts();
    Pic1->update();
}

void frmXY::ShowTexts()
{
    txtX->setText(model_.TextX());
    txtY->setText(model_.TextY());
}

void frmXY::optMode_Click(int index)
{
    model_.SelectMode(index == 0 ? CurveEditorModel::Mode::Linear : CurveEditorModel::Mode::SecondDegree);
}

void frmXY::cmdStart_Click()
{
    model_.Refresh();
    Pic1->update();
}

void frmXY::cmdDefault_Click()
{
    model_.WriteDefaults();
    if (model_.CurrentMode() == CurveEditorModel::Mode::Linear)
        optMode[0]->setChecked(true);
    accept();
}

void frmXY::cmdCancel_Click() { reject(); }

void frmXY::cmdOK_Click()
{
    model_.Apply();
    accept();
}
