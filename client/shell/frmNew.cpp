#include "client/shell/frmNew.h"
#include "client/shell/CockpitNames.h"
#include "common/paths/Names.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

bool CopyFileReplacing(const QString& from, const QString& to)
{
    if (QFileInfo::exists(to))
        QFile::remove(to);
    return QFile::copy(from, to);
}

void CopyFolder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isSymLink())
            continue;  // a template never links outside itself
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            CopyFileReplacing(path, target);
    }
}

}  // namespace

bool CopyCockpitFromTemplate(const QString& templateFolder, const QString& cockpitFolder)
{
    if (!QDir().mkpath(cockpitFolder + "/stick"))
        return false;
    const QDir source(templateFolder);
    if (source.exists(QStringLiteral("stick")))
        CopyFolder(source.filePath(QStringLiteral("stick")), cockpitFolder + "/stick");
    if (source.exists(QStringLiteral("Flaps.cfg")))
        CopyFileReplacing(source.filePath(QStringLiteral("Flaps.cfg")), cockpitFolder + "/Flaps.cfg");
    for (const QFileInfo& panel : source.entryInfoList({QStringLiteral("panel*")}, QDir::Files, QDir::Name)) {
        CopyFileReplacing(panel.filePath(), cockpitFolder + "/" + panel.fileName());
        const QString base = panel.fileName().left(panel.fileName().size() - 4);
        const QString c = base.right(1);
        if (source.exists("frame" + c + ".bmp"))
            CopyFileReplacing(source.filePath("frame" + c + ".bmp"), cockpitFolder + "/frame" + c + ".bmp");
        if (source.exists("gauges" + c))
            CopyFolder(source.filePath("gauges" + c), cockpitFolder + "/gauges" + c);
    }
    return true;
}

frmNew::frmNew(QWidget* owner) : QDialog(owner)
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

    const QString templates = ProgramPaths::InProgramFolder(QStringLiteral("Templates"));
    cboDir->addItems(QDir(templates).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    if (cboDir->count() > 0)
        cboDir->setCurrentIndex(0);
}

void frmNew::cmdOK_Click()
{
    const QString name = Text1->text().trimmed();
    const QString cockpits = ProgramPaths::InProgramFolder(QStringLiteral("Cockpits"));
    if (!name.isEmpty() && !IsFolderName(name)) {
        MsgBox(QStringLiteral("Please type a name without \\ / : * ? \" < > |"), MsgButtons::Ok, MsgIcon::None,
               QString(), this);
        return;
    }
    if (name.isEmpty() || !ExistingCockpitFolder(cockpits, name).isEmpty() ||
        QFileInfo::exists(ProgramPaths::ResolveCase(cockpits + "/" + name))) {
        MsgBox(QStringLiteral("This name already exists, please type a new one"), MsgButtons::Ok, MsgIcon::None,
               QString(), this);
        return;
    }
    if (cboDir->currentText().isEmpty()) {
        MsgBox(QStringLiteral("There is no template to copy"), MsgButtons::Ok, MsgIcon::None, QString(), this);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString source = ProgramPaths::InProgramFolder("Templates/" + cboDir->currentText());
    if (!CopyCockpitFromTemplate(source, cockpits + "/" + name))
        WriteLog("New cockpit: cannot create " + cockpits + "/" + name);
    QApplication::restoreOverrideCursor();
    accept();
}
