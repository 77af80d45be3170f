#include "common/joysticks/windows/frmCStick.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/joysticks/StickPoll.h"
#include "common/joysticks/windows/KeyCaptureBox.h"
#include "common/joysticks/windows/StickCommandTable.h"
#include "common/joysticks/windows/StickIndicator.h"
#include "common/keys/KeyNames.h"
#include "platform/dialogs/Dialogs.h"

namespace {

const char* const kAxisCaptions[4] = {"X-Axis", "Y-Axis", "Z-Axis", "R-Axis"};
const QString kCoderTip = QStringLiteral("If you have no switches, you can use up to 15 buttons");

// The number boxes take digits only; an emptied box shows "0". Returns the
// text to keep.
QString Digits(QLineEdit* box)
{
    QString digits;
    for (const QChar c : box->text())
        if (c.isDigit())
            digits += c;
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    if (digits != box->text()) {
        const QSignalBlocker quiet(box);
        box->setText(digits);
    }
    return digits;
}

int Whole(const QString& text) { return text.trimmed().left(9).toInt(); }

}  // namespace

frmCStick::frmCStick(int myId, StickSettings& settings, const StickCommandTables& tables, StickWindowVariant variant,
                     QWidget* parent)
    : QDialog(parent), myId_(myId), settings_(settings), variant_(std::move(variant))
{
    auto* outer = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    auto* axesPage = new QWidget;
    auto* buttonsPage = new QWidget;
    tabs->addTab(axesPage, QStringLiteral("Axes"));
    tabs->addTab(buttonsPage, QStringLiteral("Buttons/Switches"));
    outer->addWidget(tabs);
    auto* row = new QHBoxLayout;
    row->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    outer->addLayout(row);
    BuildAxesPage(axesPage);
    BuildButtonsPage(buttonsPage);

    // Load step: the lists from their tables. The curves already hold the
    // file's values (or the defaults the file left).
    tables.analog.Fill(cboAxes);
    tables.toggles.Fill(cboSwitches);
    tables.buttons.Fill(cboButtons);
    tables.encoders.Fill(cboCoder);
    tables.encoders.Fill(cboACoder);
    for (int i = 0; i < 4; ++i) {
        const AxisSetting& a = settings_.axes[static_cast<size_t>(i)];
        const QSignalBlocker q1(txtNull[i]), q2(chkDamp[i]), q3(chkInvert[i]), q4(txtAccA[i]), q5(txtAccBtn[i]);
        txtValue[i]->setText(QStringLiteral("0"));
        txtNull[i]->setText(a.NullZone);
        chkDamp[i]->setChecked(a.Damping != 0);
        chkInvert[i]->setChecked(a.Invert != 0);
        txtAccA[i]->setText(a.Acceleration);
        txtAccBtn[i]->setText(QString::number(settings_.buttons[static_cast<size_t>(i)].Acceleration));
    }

    connect(cmdOK, &QPushButton::clicked, this, &frmCStick::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCStick::cmdCancel_Click);
    Form_Init();
}

void frmCStick::BuildAxesPage(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    const QStringList heads{QStringLiteral("Value"), QStringLiteral("Name"),   QStringLiteral("Null zone"),
                            QStringLiteral("Damp"),  variant_.InvertHeading(), QStringLiteral("Accelleration")};
    for (int c = 0; c < 6; ++c) {
        lblAxisHead[static_cast<size_t>(c)] = new QLabel(heads[c], page);
        grid->addWidget(lblAxisHead[static_cast<size_t>(c)], 0, c + 1);
    }
    for (int i = 0; i < 4; ++i) {
        shpAxis[i] = MakeStickIndicator(page);
        txtValue[i] = new QLineEdit(page);
        txtValue[i]->setReadOnly(true);
        // The scale the curves, the null zone and the simulator's values count in.
        txtValue[i]->setToolTip(QStringLiteral("0 to 32767: the stick's 0 to 65535, halved"));
        txtValue[i]->setMaximumWidth(70);
        optAxes[i] = new QRadioButton(QLatin1String(kAxisCaptions[i]), page);
        txtNull[i] = new QLineEdit(page);
        txtNull[i]->setMaximumWidth(70);
        chkDamp[i] = new QCheckBox(page);
        chkInvert[i] = new QCheckBox(page);
        txtAccA[i] = new QLineEdit(page);
        txtAccA[i]->setMaximumWidth(70);
        grid->addWidget(shpAxis[i], i + 1, 0);
        grid->addWidget(txtValue[i], i + 1, 1);
        grid->addWidget(optAxes[i], i + 1, 2);
        grid->addWidget(txtNull[i], i + 1, 3);
        grid->addWidget(chkDamp[i], i + 1, 4);
        grid->addWidget(chkInvert[i], i + 1, 5);
        grid->addWidget(txtAccA[i], i + 1, 6);
        AxisSetting& a = settings_.axes[static_cast<size_t>(i)];
        connect(optAxes[i], &QRadioButton::clicked, this, [this, i] { optAxes_Click(i); });
        connect(txtNull[i], &QLineEdit::textChanged, this, [this, i, &a] { a.NullZone = Digits(txtNull[i]); });
        connect(txtAccA[i], &QLineEdit::textChanged, this, [this, i, &a] { a.Acceleration = Digits(txtAccA[i]); });
        connect(chkDamp[i], &QCheckBox::toggled, this, [&a](bool on) { a.Damping = on ? 1 : 0; });
        connect(chkInvert[i], &QCheckBox::toggled, this, [&a](bool on) { a.Invert = on ? 1 : 0; });
    }
    cboAxes = new QComboBox(page);
    cboACoder = new QComboBox(page);
    grid->addWidget(cboAxes, 5, 2, 1, 5);
    grid->addWidget(cboACoder, 6, 2, 1, 5);
    cmdCoderAxis = new QPushButton(QStringLiteral("Encoder..."), page);
    cmdCoderAxis->setToolTip(kCoderTip);
    cmdSens = new QPushButton(QStringLiteral("Sensitivity"), page);
    grid->addWidget(cmdCoderAxis, 7, 2);
    grid->addWidget(cmdSens, 7, 3, 1, 2);
    connect(cboAxes, &QComboBox::activated, this, [this] { AxisList_Click(cboAxes); });
    connect(cboACoder, &QComboBox::activated, this, [this] { AxisList_Click(cboACoder); });
    connect(cmdCoderAxis, &QPushButton::clicked, this, &frmCStick::cmdCoderAxis_Click);
    connect(cmdSens, &QPushButton::clicked, this, &frmCStick::cmdSens_Click);
}

void frmCStick::BuildButtonsPage(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    const QStringList heads{QStringLiteral("Active"), QStringLiteral("Name"), QStringLiteral("Acceleration")};
    const int headColumns[3] = {0, 1, 3};
    for (int c = 0; c < 3; ++c) {
        lblButtonHead[static_cast<size_t>(c)] = new QLabel(heads[c], page);
        grid->addWidget(lblButtonHead[static_cast<size_t>(c)], 0, headColumns[c]);
    }
    for (int i = 0; i < 4; ++i) {
        shpOnOff[i] = MakeStickIndicator(page);
        optSwitches[i] = new QRadioButton(QStringLiteral("Button %1").arg(i + 1), page);
        OnOff[i] = new QCheckBox(QStringLiteral("On/Off switch"), page);
        txtAccBtn[i] = new QLineEdit(page);
        txtAccBtn[i]->setMaximumWidth(70);
        grid->addWidget(shpOnOff[i], i + 1, 0);
        grid->addWidget(optSwitches[i], i + 1, 1);
        grid->addWidget(OnOff[i], i + 1, 2);
        grid->addWidget(txtAccBtn[i], i + 1, 3);
        ButtonSetting& b = settings_.buttons[static_cast<size_t>(i)];
        connect(optSwitches[i], &QRadioButton::clicked, this, [this, i] { optSwitches_Click(i); });
        connect(OnOff[i], &QCheckBox::clicked, this, [this, i] { OnOff_Click(i); });
        connect(txtAccBtn[i], &QLineEdit::textChanged, this,
                [this, i, &b] { b.Acceleration = Whole(Digits(txtAccBtn[i])); });
    }
    // The three lists and the key box share one place; one shows at a time.
    cboButtons = new QComboBox(page);
    cboSwitches = new QComboBox(page);
    cboCoder = new QComboBox(page);
    txtKeyBtn = new KeyCaptureBox(page);
    auto* place = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{cboButtons, cboSwitches, cboCoder, txtKeyBtn})
        place->addWidget(w);
    grid->addLayout(place, 5, 1, 1, 3);
    chkKeyBtn = new QCheckBox(QStringLiteral("Send Key"), page);
    cmdCoderBtn = new QPushButton(QStringLiteral("Encoder..."), page);
    cmdCoderBtn->setToolTip(kCoderTip);
    cmdMore = new QPushButton(QStringLiteral("Button 5-15..."), page);
    cmdMore->setToolTip(kCoderTip);
    grid->addWidget(chkKeyBtn, 6, 1);
    grid->addWidget(cmdCoderBtn, 7, 1);
    grid->addWidget(cmdMore, 7, 2);
    txtKeyBtn->hide();
    connect(cboButtons, &QComboBox::activated, this, [this] { ButtonList_Click(cboButtons); });
    connect(cboSwitches, &QComboBox::activated, this, [this] { ButtonList_Click(cboSwitches); });
    connect(cboCoder, &QComboBox::activated, this, [this] { ButtonList_Click(cboCoder); });
    connect(chkKeyBtn, &QCheckBox::clicked, this, &frmCStick::chkKeyBtn_Click);
    connect(cmdCoderBtn, &QPushButton::clicked, this, &frmCStick::cmdCoderBtn_Click);
    connect(cmdMore, &QPushButton::clicked, this, &frmCStick::cmdMore_Click);
    txtKeyBtn->captured = [this](int code) { txtKeyBtn_KeyDown(code); };
}

void frmCStick::Form_Init()
{
    ShowCaption();
    for (int i = 0; i < 4; ++i) {
        const QSignalBlocker quiet(OnOff[i]);
        OnOff[i]->setChecked(settings_.buttons[static_cast<size_t>(i)].ButtonKind == ButtonSetting::Switch);
    }
    windowReady_ = true;
    SetAxisCoderState();
    SelectAxisRow(3);
    SelectAxisRow(0);
    SetBtnCoderState();
    SelectButtonRow(0);
}

void frmCStick::SetDeviceShape(int axes, int buttons)
{
    deviceAxes_ = axes;
    deviceButtons_ = buttons;
    ShowCaption();
}

void frmCStick::ShowCaption()
{
    // The stick's own counts, as the device reports them; the window sets up
    // its first four axes and its buttons.
    setWindowTitle(QStringLiteral("Joystick #%1 setup - %2 axes, %3 buttons/switches")
                       .arg(myId_ + 1)
                       .arg(deviceAxes_)
                       .arg(deviceButtons_));
}

void frmCStick::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmCStick::Form_Activate()
{
    if (variant_.storedPosition) {
        if (const std::optional<QPoint> at = variant_.storedPosition())
            move(*at);
    }
    setupActive_ = true;
    for (int i = 0; i < 4; ++i) {
        if (optAxes[i]->isChecked()) {
            SetChannelID(i);
            break;
        }
    }
    if (setupAxisChanged)
        setupAxisChanged(channelId_);
}

void frmCStick::SetChannelID(int axis)
{
    if (axis < 0 || axis > 3)
        return;
    channelId_ = axis;
    if (setupActive_ && setupAxisChanged)
        setupAxisChanged(axis);
}

// ---- Axes page

void frmCStick::SelectAxisRow(int row)
{
    optAxes[row]->setChecked(true);
    optAxes_Click(row);
}

void frmCStick::optAxes_Click(int row)
{
    selectedAxis_ = row;
    const AxisSetting& a = settings_.axes[static_cast<size_t>(row)];
    QComboBox* list = a.EncoderPair.trimmed() != QLatin1String("0") ? cboACoder : cboAxes;
    ChooseByCode(list, Whole(a.CommandCode));
    SetChannelID(row);
}

void frmCStick::AxisList_Click(QComboBox* list)
{
    AxisSetting& a = settings_.axes[static_cast<size_t>(selectedAxis_)];
    const bool encoder = a.EncoderPair.trimmed() != QLatin1String("0");
    QComboBox* from = encoder ? cboACoder : cboAxes;
    if (from->currentIndex() < 0)
        return;
    a.CommandCode = QString::number(from->currentData().toInt());
    list->setToolTip(list->currentText());
}

void frmCStick::cmdCoderAxis_Click()
{
    for (AxisSetting& a : settings_.axes)
        a.EncoderPair = a.EncoderPair.trimmed() == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
    SetAxisCoderState();
    SelectAxisRow(1);
    SelectAxisRow(0);
}

void frmCStick::SetAxisCoderState()
{
    const bool encoder = settings_.AxisEncoderMode();
    for (int i = 0; i < 4; ++i) {
        const bool pairRow = i == 0 || i == 2;
        optAxes[i]->setVisible(!encoder || pairRow);
        txtValue[i]->setVisible(!encoder);
        txtNull[i]->setVisible(!encoder);
        chkDamp[i]->setVisible(!encoder);
        chkInvert[i]->setVisible(!encoder);
        txtAccA[i]->setVisible(encoder && pairRow);
        shpAxis[i]->setVisible(encoder && pairRow);
    }
    optAxes[0]->setText(encoder ? QStringLiteral("Encoder 1") : QStringLiteral("X-Axis"));
    optAxes[2]->setText(encoder ? QStringLiteral("Encoder 2") : QStringLiteral("Z-Axis"));
    cboAxes->setVisible(!encoder);
    cboACoder->setVisible(encoder);
    cmdCoderAxis->setText(encoder ? QStringLiteral("Axes...") : QStringLiteral("Encoder..."));
    lblAxisHead[0]->setText(encoder ? QStringLiteral("Active") : QStringLiteral("Value"));
    for (int c : {2, 3, 4})
        lblAxisHead[static_cast<size_t>(c)]->setVisible(!encoder);
    lblAxisHead[5]->setVisible(encoder);
    cmdSens->setEnabled(!encoder);
    axisEncoderMode_ = encoder ? 1 : 0;
}

// ---- Buttons page

bool frmCStick::AnyOnOffTicked() const
{
    for (const QCheckBox* box : OnOff)
        if (box->isChecked())
            return true;
    return false;
}

void frmCStick::ShowButtonList(QComboBox* list)
{
    for (QComboBox* l : {cboButtons, cboSwitches, cboCoder})
        l->setVisible(l == list);
    if (list)
        txtKeyBtn->hide();
}

void frmCStick::OnOff_Click(int row)
{
    if (!windowReady_)
        return;
    ButtonSetting& b = settings_.buttons[static_cast<size_t>(row)];
    if (OnOff[row]->isChecked()) {
        ShowButtonList(cboSwitches);
        chkKeyBtn->setEnabled(false);
        txtKeyBtn->hide();
        b.ButtonKind = ButtonSetting::Switch;
    } else {
        if (buttonEncoderMode_) {
            ShowButtonList(cboCoder);
            b.ButtonKind = ButtonSetting::Encoder;
        } else {
            ShowButtonList(cboButtons);
            b.ButtonKind = ButtonSetting::Push;
        }
        chkKeyBtn->setEnabled(true);
    }
    cmdMore->setEnabled(!AnyOnOffTicked());
}

void frmCStick::SelectButtonRow(int row)
{
    optSwitches[row]->setChecked(true);
    optSwitches_Click(row);
}

void frmCStick::optSwitches_Click(int row)
{
    selectedButton_ = row;
    ButtonSetting& b = settings_.buttons[static_cast<size_t>(row)];
    txtKeyBtn->hide();
    if (OnOff[row]->isChecked()) {
        b.ButtonKind = ButtonSetting::Switch;
        ShowButtonList(cboSwitches);
        chkKeyBtn->setEnabled(false);
    } else {
        if (buttonEncoderMode_) {
            b.ButtonKind = ButtonSetting::Encoder;
            ShowButtonList(cboCoder);
        } else {
            b.ButtonKind = ButtonSetting::Push;
            ShowButtonList(cboButtons);
        }
        chkKeyBtn->setEnabled(true);
    }
    // Chords make buttons 5..15 only out of plain push buttons.
    cmdMore->setEnabled(!AnyOnOffTicked() && !buttonEncoderMode_);

    switch (b.ButtonKind) {
        case ButtonSetting::Push:
            if (b.CommandCode <= 1000) {
                chkKeyBtn->setChecked(false);
                ShowButtonList(cboButtons);
                ChooseByCode(cboButtons, b.CommandCode);
            } else {
                // Every key code shows its key, with or without Shift, Ctrl, Alt.
                chkKeyBtn->setChecked(true);
                ShowButtonList(nullptr);
                txtKeyBtn->setText(KeyText(b.CommandCode));
                txtKeyBtn->show();
            }
            break;
        case ButtonSetting::Encoder:
            ChooseByCode(cboCoder, b.CommandCode);
            break;
        case ButtonSetting::Switch:
            ChooseByCode(cboSwitches, b.CommandCode);
            chkKeyBtn->setChecked(false);
            break;
        default:
            break;
    }
    for (QCheckBox* box : OnOff)
        box->setEnabled(false);
    OnOff[row]->setEnabled(true);
}

void frmCStick::ButtonList_Click(QComboBox* list)
{
    ButtonSetting& b = settings_.buttons[static_cast<size_t>(selectedButton_)];
    QComboBox* from = b.ButtonKind == ButtonSetting::Switch    ? cboSwitches
                      : b.ButtonKind == ButtonSetting::Encoder ? cboCoder
                                                               : cboButtons;
    if (from->currentIndex() >= 0)
        b.CommandCode = from->currentData().toInt();
    SetBtnCoderState();
    list->setToolTip(list->currentText());
}

void frmCStick::chkKeyBtn_Click()
{
    if (chkKeyBtn->isChecked()) {
        ShowButtonList(nullptr);
        txtKeyBtn->setText(QString::number(settings_.buttons[static_cast<size_t>(selectedButton_)].CommandCode));
        txtKeyBtn->show();
    } else {
        txtKeyBtn->hide();
        // The place would stay empty; the row's list comes back.
        const int kind = settings_.buttons[static_cast<size_t>(selectedButton_)].ButtonKind;
        ShowButtonList(kind == ButtonSetting::Switch    ? cboSwitches
                       : kind == ButtonSetting::Encoder ? cboCoder
                                                        : cboButtons);
    }
}

void frmCStick::txtKeyBtn_KeyDown(int keyCode)
{
    ButtonSetting& b = settings_.buttons[static_cast<size_t>(selectedButton_)];
    if (b.ButtonKind == ButtonSetting::Switch) {
        MsgBox(QStringLiteral("Switches are not allowed to have keystrokes assigned!"), MsgButtons::Ok,
               variant_.Server() ? MsgIcon::None : MsgIcon::Exclamation, QString(), this);
        return;
    }
    b.CommandCode = keyCode;
    txtKeyBtn->setText(KeyText(keyCode));
}

QString frmCStick::KeyText(int code) const { return KeyCodeToText(code, variant_.ServerKeyNames()); }

void frmCStick::cmdCoderBtn_Click()
{
    for (ButtonSetting& b : settings_.buttons)
        b.ButtonKind = b.ButtonKind == ButtonSetting::Encoder ? ButtonSetting::Push : ButtonSetting::Encoder;
    SetBtnCoderState();
    SelectButtonRow(1);
    SelectButtonRow(0);
}

void frmCStick::SetBtnCoderState()
{
    const bool encoder = settings_.buttons[3].ButtonKind == ButtonSetting::Encoder;
    for (int i = 0; i < 4; ++i) {
        const bool pairRow = i == 0 || i == 2;
        optSwitches[i]->setVisible(!encoder || pairRow);
        OnOff[i]->setVisible(!encoder);
        txtAccBtn[i]->setVisible(encoder && pairRow);
        shpOnOff[i]->setVisible(!encoder || pairRow);
    }
    lblButtonHead[2]->setVisible(encoder);
    chkKeyBtn->setVisible(!encoder);
    if (!encoder) {
        optSwitches[0]->setText(QStringLiteral("Button 1"));
        optSwitches[2]->setText(QStringLiteral("Button 3"));
        cboCoder->hide();
        cmdCoderBtn->setText(QStringLiteral("Encoder..."));
        const bool plain = !AnyOnOffTicked();
        cmdMore->setEnabled(plain);
        buttonMode_ = plain ? 1 : 0;
        buttonEncoderMode_ = false;
        return;
    }
    optSwitches[0]->setText(QStringLiteral("Encoder 1"));
    optSwitches[2]->setText(QStringLiteral("Encoder 2"));
    ShowButtonList(cboCoder);
    // An encoder cannot send a keystroke.
    for (size_t i : {size_t{0}, size_t{2}})
        if (settings_.buttons[i].CommandCode > 1000)
            settings_.buttons[i].CommandCode = 126;
    cmdMore->setEnabled(false);
    cmdCoderBtn->setText(QStringLiteral("Buttons..."));
    for (QCheckBox* box : OnOff) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    buttonEncoderMode_ = true;
    buttonMode_ = 2;
}

// ---- Both pages

void frmCStick::cmdSens_Click()
{
    if (openCurveEditor)
        openCurveEditor(myId_, Whole(txtValue[channelId_]->text()));
}

void frmCStick::cmdMore_Click()
{
    if (openExtraButtons)
        openExtraButtons();
}

void frmCStick::done(int result)
{
    setupActive_ = false;
    if (setupAxisChanged)
        setupAxisChanged(-1);
    QDialog::done(result);
}

void frmCStick::cmdOK_Click()
{
    const QString fault = writeFile ? writeFile() : QString();
    if (!fault.isEmpty()) {
        // The edits stay in the window; the user may try again or cancel.
        MsgBox(fault, MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("File error"), this);
        return;
    }
    accept();
}

void frmCStick::cmdCancel_Click() { reject(); }

void frmCStick::ShowPoll(const StickPollState& state)
{
    for (size_t i = 0; i < 4; ++i) {
        const QString value = QString::number(state.ShownAxis[i]);
        if (txtValue[i]->text() != value)
            txtValue[i]->setText(value);
        PaintStickIndicator(shpAxis[i], state.AxisIndicator[i]);
        PaintStickIndicator(shpOnOff[i], state.ButtonIndicator[i]);
    }
}
