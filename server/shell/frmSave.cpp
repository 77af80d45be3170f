#include "server/shell/frmSave.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "server/shell/CockpitFolders.h"

frmSave::frmSave(QWidget* owner, QString cockpitName) : QDialog(owner), cockpitName_(std::move(cockpitName))
{
    setObjectName(QStringLiteral("frmSave"));
    setWindowTitle(QStringLiteral("Name of template to save to:"));
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("New name"), this), 0, 0);
    Text1 = new QLineEdit(QStringLiteral("Template1"), this);
    grid->addWidget(Text1, 0, 1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(ok, 1, 0);
    grid->addWidget(cancel, 1, 1);
    connect(ok, &QPushButton::clicked, this, &frmSave::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSave::cmdOK_Click()
{
    using CockpitFolders::SaveResult;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SaveResult result =
        CockpitFolders::SaveAsTemplate(ProgramPaths::ProgramFolder(), cockpitName_, Text1->text());
    QApplication::restoreOverrideCursor();
    switch (result) {
        case SaveResult::Saved:
            WriteLog("Save as Template: " + cockpitName_ + " saved as " + Text1->text().trimmed());
            accept();
            return;
        case SaveResult::NameTaken:
            MsgBox(QStringLiteral("Template name already exists, please try another"), MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            return;
        case SaveResult::BadName:
            MsgBox(QStringLiteral("Please type a name without \\ / : * ? \" < > |"), MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            return;
        case SaveResult::NoCockpit:
            MsgBox("There is no cockpit folder " + cockpitName_ + " to save", MsgButtons::Ok, MsgIcon::Exclamation,
                   QString(), this);
            return;
        case SaveResult::Failed:
            WriteLog("Save as Template: cannot copy " + cockpitName_ + " to " + Text1->text().trimmed());
            MsgBox(QStringLiteral("The template could not be saved"), MsgButtons::Ok, MsgIcon::Exclamation, QString(),
                   this);
            return;
    }
}
