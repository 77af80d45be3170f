#include "common/joysticks/windows/frmCMore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/joysticks/StickPoll.h"
#include "common/joysticks/windows/KeyCaptureBox.h"
#include "common/joysticks/windows/StickCommandTable.h"
#include "common/joysticks/windows/StickIndicator.h"
#include "common/keys/KeyNames.h"

frmCMore::frmCMore(int myId, StickSettings& settings, const StickCommandTable& buttons, StickWindowVariant variant,
                   QWidget* parent)
    : QDialog(parent), myId_(myId), settings_(settings), variant_(std::move(variant))
{
    auto* outer = new QVBoxLayout(this);
    auto* frame = new QGroupBox(QStringLiteral("Buttons"), this);
    auto* grid = new QGridLayout(frame);
    // Three columns: buttons 5..8, 9..12 and 13..15.
    for (int column = 0; column < 3; ++column) {
        grid->addWidget(new QLabel(QStringLiteral("Active"), frame), 0, column * 2);
        grid->addWidget(new QLabel(QStringLiteral("Name"), frame), 0, column * 2 + 1);
    }
    for (int k = 0; k < kButtons; ++k) {
        shpOnOff[k] = MakeStickIndicator(frame);
        optSwitches[k] = new QRadioButton(QStringLiteral("Button %1").arg(k + 5), frame);
        grid->addWidget(shpOnOff[k], k % 4 + 1, (k / 4) * 2);
        grid->addWidget(optSwitches[k], k % 4 + 1, (k / 4) * 2 + 1);
        connect(optSwitches[k], &QRadioButton::clicked, this, [this, k] { optSwitches_Click(k); });
    }
    cboButtons = new QComboBox(frame);
    txtKeyBtn = new KeyCaptureBox(frame);
    txtKeyBtn->hide();
    auto* place = new QHBoxLayout;
    place->addWidget(cboButtons);
    place->addWidget(txtKeyBtn);
    grid->addLayout(place, 6, 0, 1, 6);
    chkKeyBtn = new QCheckBox(QStringLiteral("Send Key"), frame);
    grid->addWidget(chkKeyBtn, 7, 0, 1, 3);
    outer->addWidget(frame);
    auto* row = new QHBoxLayout;
    row->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    row->addWidget(cmdOK);
    row->addWidget(cmdCancel);
    outer->addLayout(row);

    buttons.Fill(cboButtons);
    connect(cboButtons, &QComboBox::activated, this, &frmCMore::cboButtons_Click);
    connect(chkKeyBtn, &QCheckBox::clicked, this, &frmCMore::chkKeyBtn_Click);
    txtKeyBtn->captured = [this](int code) { txtKeyBtn_KeyDown(code); };
    // Neither undoes nor saves: the codes are in use as they stand.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmCMore::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void frmCMore::Form_Activate()
{
    setWindowTitle(QStringLiteral("Joystick #%1 setup - Assign 4 additional buttons").arg(myId_ + 1));
    optSwitches[0]->setChecked(true);
    optSwitches_Click(0);
    if (variant_.storedPosition) {
        if (const std::optional<QPoint> at = variant_.storedPosition())
            move(*at);
    }
}

void frmCMore::optSwitches_Click(int k)
{
    selected_ = k;
    const int code = Code(k);
    ChooseByCode(cboButtons, code);
    if (code <= 1000) {
        chkKeyBtn->setChecked(false);
        txtKeyBtn->hide();
        cboButtons->show();
    } else {
        // Every key code shows its key, with or without Shift, Ctrl, Alt.
        chkKeyBtn->setChecked(true);
        cboButtons->hide();
        txtKeyBtn->setText(KeyCodeToText(code, variant_.ServerKeyNames()));
        txtKeyBtn->show();
    }
}

void frmCMore::cboButtons_Click()
{
    if (cboButtons->currentIndex() < 0)
        return;
    Code(selected_) = cboButtons->currentData().toInt();
    cboButtons->setToolTip(cboButtons->currentText());
}

void frmCMore::chkKeyBtn_Click()
{
    if (chkKeyBtn->isChecked()) {
        txtKeyBtn->setText(QString::number(Code(selected_)));
        txtKeyBtn->show();
        cboButtons->hide();
    } else {
        txtKeyBtn->hide();
        cboButtons->show();
    }
}

void frmCMore::txtKeyBtn_KeyDown(int keyCode)
{
    Code(selected_) = keyCode;
    txtKeyBtn->setText(KeyCodeToText(keyCode, variant_.ServerKeyNames()));
}

void frmCMore::ShowPoll(const StickPollState& state)
{
    for (size_t k = 0; k < kButtons; ++k)
        PaintStickIndicator(shpOnOff[k], state.ButtonIndicator[k + 4]);
}
