#include "client/setupwindows/frmDir.h"

#include "common/cockpits/PanelImport.h"
#include "common/log/Log.h"
#include "platform/dialogs/Dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeView>

namespace {
QString ProgramName() { return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName(); }
}  // namespace

frmDir::frmDir(const QString& programFolder, std::function<void()> reloadPanel, QWidget* owner)
    : QDialog(owner), program_(programFolder), reloadPanel_(std::move(reloadPanel))
{
    setObjectName(QStringLiteral("frmDir"));
    setWindowTitle(QStringLiteral("Browse to your OLD Vantrel folder..."));
    if (owner)
        setWindowIcon(owner->windowIcon());
    auto* grid = new QGridLayout(this);
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    model_->setRootPath(QDir::rootPath());
    dirList1 = new QTreeView(this);
    dirList1->setModel(model_);
    for (int column = 1; column < model_->columnCount(); ++column)
        dirList1->hideColumn(column);
    dirList1->header()->hide();
    grid->addWidget(dirList1, 0, 0, 1, 2);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    grid->addWidget(cmdCancel, 1, 0);
    grid->addWidget(cmdOK, 1, 1);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, &frmDir::cmdOK_Click);
    resize(393, 230);
    SetCurrentFolder(QDir::currentPath());
}

QString frmDir::CurrentFolder() const
{
    const QModelIndex index = dirList1->currentIndex();
    return index.isValid() ? model_->filePath(index) : QDir::currentPath();
}

void frmDir::SetCurrentFolder(const QString& folder)
{
    const QModelIndex index = model_->index(folder);
    dirList1->setCurrentIndex(index);
    dirList1->scrollTo(index);
}

void frmDir::Problem(const QString& description)
{
    WriteLog(QStringLiteral("Import problem") + description);
    QApplication::restoreOverrideCursor();
    MsgBox(QStringLiteral("Import problem") + description, MsgButtons::Ok, MsgIcon::Critical,
           QApplication::applicationName(), this);
}

void frmDir::cmdOK_Click()
{
    const QString title = QApplication::applicationName();
    PanelImport import(program_);
    QString cockpits;
    const QString older = CurrentFolder();
    const PanelImport::Check check = import.CheckOlderFolder(older, &cockpits);
    if (check == PanelImport::Check::ProgramFolder) {
        MsgBox(QStringLiteral("This is your PRESENT ") + ProgramName() +
                   QStringLiteral(" folder\r\nplease go to the old one..."),
               MsgButtons::Ok, MsgIcon::Exclamation, title, this);
        return;
    }
    if (MsgBox(
            QStringLiteral("Import for 6.x panels only. The following gauges will be replaced, not imported, by the "
                           "ones in NwGauges dir: \r\nAltimeter - HSI - VOR - Radar Altitude - Turn Coordinator. You "
                           "can still use the old types, by simply copying them to your gauges directory."),
            MsgButtons::OkCancel, MsgIcon::None, title, this) != MsgResult::Ok)
        return;
    if (check == PanelImport::Check::NoCockpits) {
        MsgBox(QStringLiteral("This is not an ") + ProgramName() +
                   QStringLiteral(" folder\r\nVantrel.exe not found, please try again..."),
               MsgButtons::Ok, MsgIcon::Exclamation, title, this);
        return;
    }
    // An installation without its replacement gauges would convert half a
    // panel: refused before anything is touched.
    if (const QStringList missing = import.MissingReplacements(); !missing.isEmpty()) {
        Problem(missing.first() + QStringLiteral(" not found"));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SetCurrentFolder(cockpits);
    QStringList entries;
    QString error;
    if (!PanelImport::Entries(cockpits, &entries, &error)) {
        Problem(error);
        return;
    }
    if (!import.PrepareWorkFolder()) {
        Problem(import.WorkFolder() + QStringLiteral(" cannot be made"));
        return;
    }
    QStringList notes;
    for (const QString& entry : entries) {
        QApplication::restoreOverrideCursor();
        const MsgResult answer =
            MsgBox(QStringLiteral("Import ") + entry + QStringLiteral(" ?"), MsgButtons::YesNoCancel,
                   MsgIcon::Exclamation, QStringLiteral("Import panel"), this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (answer == MsgResult::Cancel) {
            QApplication::restoreOverrideCursor();
            return;
        }
        if (answer == MsgResult::Yes && !import.CopyCockpit(cockpits, entry))
            notes << entry + QStringLiteral(" not copied whole");
    }
    import.ConvertAll();
    notes << import.Notes();
    if (!import.SwapTemplates(&error)) {
        Problem(error + QStringLiteral(" cannot be moved; the templates are as they were"));
        return;
    }
    QApplication::restoreOverrideCursor();
    for (const QString& note : notes)
        WriteLog(QStringLiteral("Import: ") + note);
    if (!notes.isEmpty()) {
        const qsizetype shown = std::min<qsizetype>(notes.size(), 12);
        QString text = QStringLiteral("Imported; left out:\r\n") + notes.mid(0, shown).join(QStringLiteral("\r\n"));
        if (shown < notes.size())
            text += QStringLiteral("\r\n... (%1 more in the log)").arg(notes.size() - shown);
        MsgBox(text, MsgButtons::Ok, MsgIcon::Information, title, this);
    }
    accept();
    if (reloadPanel_)
        reloadPanel_();
}
