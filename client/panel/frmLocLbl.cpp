#include "client/panel/frmLocLbl.h"
#include "client/panel/frmPanel.h"
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmLocLbl::frmLocLbl(frmPanel& panel, QLabel& label) : QDialog(nullptr), panel_(panel), label_(label)
{
    setObjectName(QStringLiteral("frmLocLbl"));
    setWindowTitle(QStringLiteral("Label setup"));
    auto* form = new QFormLayout(this);
    txtCaption = new QLineEdit(label.text(), this);
    txtTag = new QLineEdit(label.property("Tag").toString(), this);
    form->addRow(QStringLiteral("Caption:"), txtCaption);
    form->addRow(QStringLiteral("Data item:"), txtTag);
    auto* buttons = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    form->addRow(buttons);
    connect(cmdOK, &QPushButton::clicked, this, &frmLocLbl::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLocLbl::cmdCancel_Click);
}

void frmLocLbl::cmdOK_Click()
{
    label_.setProperty("Tag", txtTag->text());
    label_.setText(txtCaption->text());
    panel_.SaveVBCont(&label_);
    accept();
}

void frmLocLbl::cmdCancel_Click()
{
    panel_.InitVBControls(&label_);
    reject();
}
