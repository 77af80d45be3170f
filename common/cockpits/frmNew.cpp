#include "common/cockpits/frmNew.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"

frmNew::frmNew(QWidget* owner, CockpitTemplate::Parts parts) : QDialog(owner), parts_(std::move(parts))
{
    setObjectName(QStringLiteral("frmNew"));
    setWindowTitle(QStringLiteral("New aircraft from template"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Select from templates"), this), 0, 0);
    cboDir = new QComboBox(this);
    cboDir->setToolTip(QStringLiteral("aircraft must match FS aircraft"));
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

    cboDir->addItems(CockpitTemplate(ProgramPaths::ProgramFolder(), parts_).Templates());
    if (cboDir->count() > 0)
        cboDir->setCurrentIndex(0);
}

void frmNew::cmdOK_Click()
{
    using Result = CockpitTemplate::Result;
    const CockpitTemplate templates(ProgramPaths::ProgramFolder(), parts_);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result result = templates.Create(cboDir->currentText(), Text1->text());
    QApplication::restoreOverrideCursor();
    switch (result) {
        case Result::Created:
            accept();
            return;
        case Result::BadName:
            MsgBox(QStringLiteral("Please type a name without \\ / : * ? \" < > |"), MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            return;
        case Result::NameTaken:
            MsgBox(QStringLiteral("This name already exists, please type a new one"), MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            return;
        case Result::NoTemplate:
            MsgBox(QStringLiteral("There is no template to copy"), MsgButtons::Ok, MsgIcon::None, QString(), this);
            return;
        case Result::Failed:
            // Not closed as if it were made: the user is told, and can try another name.
            WriteLog("New cockpit: cannot create " +
                     ProgramPaths::InProgramFolder("Cockpits/" + Text1->text().trimmed()));
            MsgBox(QStringLiteral("The cockpit folder could not be created"), MsgButtons::Ok, MsgIcon::Exclamation,
                   QString(), this);
            return;
    }
}
