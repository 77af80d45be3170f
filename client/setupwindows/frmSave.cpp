#include "client/setupwindows/frmSave.h"

#include "client/state/ClientGlobals.h"
#include "common/log/Log.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmSave::frmSave(const CockpitFolders& folders, QWidget* owner) : QDialog(owner), folders_(folders)
{
    setObjectName(QStringLiteral("frmSave"));
    setWindowTitle(QStringLiteral("Name of template to save to:"));
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("New name"), this), 0, 0);
    Text1 = new QLineEdit(QStringLiteral("Template1"), this);
    grid->addWidget(Text1, 0, 1);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(cmdOK, 1, 0);
    grid->addWidget(cmdCancel, 1, 1);
    connect(cmdOK, &QPushButton::clicked, this, &frmSave::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSave::cmdOK_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const CockpitFolders::Result result = folders_.SaveTemplate(Globals().CockpitName, Text1->text(), &error);
    QApplication::restoreOverrideCursor();
    switch (result) {
        case CockpitFolders::Result::Done:
            accept();
            return;
        case CockpitFolders::Result::Exists:
            MsgBox(QStringLiteral("Template name already exists, please try another"), MsgButtons::Ok,
                   MsgIcon::Exclamation, QApplication::applicationName(), this);
            return;
        case CockpitFolders::Result::BadName:
            MsgBox(QStringLiteral("Please type a name without \\ / : * ? \" < > |"), MsgButtons::Ok,
                   MsgIcon::Exclamation, QApplication::applicationName(), this);
            return;
        case CockpitFolders::Result::Missing:
        case CockpitFolders::Result::Failed:
            break;
    }
    const QString text = QStringLiteral("Template not saved: ") + error;
    WriteLog(text);
    MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation, QApplication::applicationName(), this);
}
