#include "server/shell/frmDir.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "server/shell/CockpitFolders.h"

frmDir::frmDir(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDir"));
    setWindowTitle(QStringLiteral("Browse to your OLD Kordex folder..."));
    auto* grid = new QGridLayout(this);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    dirList1_ = new QTreeView(this);
    dirList1_->setModel(model_);
    for (int c = 1; c < model_->columnCount(); ++c)
        dirList1_->hideColumn(c);
    grid->addWidget(dirList1_, 0, 0, 1, 2);
    txtFolder = new QLineEdit(this);
    grid->addWidget(txtFolder, 1, 0, 1, 2);
    connect(dirList1_, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { txtFolder->setText(model_->filePath(index)); });
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(ok, 2, 0);
    grid->addWidget(cancel, 2, 1);
    connect(ok, &QPushButton::clicked, this, &frmDir::cmdOK_Click);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(480, 400);
}

void frmDir::cmdOK_Click()
{
    using CockpitFolders::ImportResult;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    switch (CockpitFolders::ImportCockpits(ProgramPaths::ProgramFolder(), txtFolder->text())) {
        case ImportResult::Imported:
            accept();
            return;
        case ImportResult::PresentFolder:
            MsgBox("This is your PRESENT " + program + " folder\nplease go to the old one...", MsgButtons::Ok,
                   MsgIcon::None, QString(), this);
            return;
        case ImportResult::NotAnInstallation:
            MsgBox("This is not a " + program + " folder\nplease try again...", MsgButtons::Ok, MsgIcon::None,
                   QString(), this);
            return;
        case ImportResult::Failed:
            MsgBox(QStringLiteral("Not every cockpit file could be copied"), MsgButtons::Ok, MsgIcon::Exclamation,
                   QString(), this);
            return;
    }
}
