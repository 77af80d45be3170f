#include "server/shell/frmNew.h"
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "common/cockpits/CockpitTemplate.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

frmNew::frmNew(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmNew"));
    setWindowTitle(QStringLiteral("New aircraft from template"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select from templates"), this), 0, 0);
    cboDir = new QComboBox(this);
    grid->addWidget(cboDir, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("New name"), this), 1, 0);
    Text1 = new QLineEdit(this);
    grid->addWidget(Text1, 1, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(ok, 2, 0);
    grid->addWidget(cancel, 2, 1);
    connect(ok, &QPushButton::clicked, this, &frmNew::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cboDir, &QComboBox::currentTextChanged, Text1, &QLineEdit::setText);
    cboDir->addItems(CockpitTemplate(ProgramPaths::ProgramFolder(), CockpitTemplate::ServerParts()).Templates());
    if (cboDir->count() > 0)
        cboDir->setCurrentIndex(0);
}

void frmNew::cmdOK_Click()
{
    using NewResult = CockpitTemplate::Result;
    const CockpitTemplate templates(ProgramPaths::ProgramFolder(), CockpitTemplate::ServerParts());
    switch (templates.Create(cboDir->currentText(), Text1->text())) {
        case NewResult::Created:
            accept();
            return;
        case NewResult::NameTaken:
            MsgBox(QStringLiteral("This name already exists, please type a new one"), MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            return;
        case NewResult::BadName:
            MsgBox(QStringLiteral("Please type a name without \\ / : * ? \" < > |"), MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            return;
        case NewResult::NoTemplate:
            MsgBox(QStringLiteral("There is no template to copy"), MsgButtons::Ok, MsgIcon::None, QString(), this);
            return;
        case NewResult::Failed:
            WriteLog("New cockpit: cannot create " + Text1->text().trimmed());
            MsgBox(QStringLiteral("The cockpit folder could not be created"), MsgButtons::Ok, MsgIcon::Exclamation,
                   QString(), this);
            return;
    }
}
