#include "client/shell/modClient.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QSqlDatabase>
#include "client/panel/frmPanel.h"
#include "client/setupwindows/PanelDesigners.h"
#include "client/setupwindows/SetupWindows.h"
#include "client/shell/ClientTemporaries.h"
#include "client/shell/frmMainClient.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/Cp1252.h"
#include "common/files/AccessReason.h"
#include "common/keys/KeyTable.h"
#include "common/log/Log.h"
#include "common/navdb/ExchangeSnapshot.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/Dialogs.h"

KeyTable& Keys()
{
    static KeyTable table;
    return table;
}

namespace modClient {

void RequireFile(const QString& path)
{
    if (QFileInfo::exists(path))
        return;
    MsgBox(path + " not found", MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"));
    EndProgram(1);
}

QString AccessTestFileName()
{
    return QStringLiteral("test-%1-%2.txt")
        .arg(QHostInfo::localHostName().toUpper(), QString::number(QCoreApplication::applicationPid()));
}

void TestFolderAccess(const QString& path, bool write)
{
    bool ok = false;
    QString shown = path;
    QString why = QStringLiteral("Check your file permissions");
    if (write) {
        ok = AccessReason::FolderTakesAFile(path, AccessTestFileName(), &why);
    } else {
        QFile in(path);
        ok = in.open(QIODevice::ReadOnly);
        if (!ok) {
            const qsizetype cut = path.lastIndexOf('/');
            shown = cut >= 0 ? path.left(cut + 1) : QString();
        }
    }
    if (ok)
        return;
    MsgBox(QStringLiteral("Couldn't ") + (write ? " write to " : " read from ") + shown + "\n" + why, MsgButtons::Ok,
           MsgIcon::None, QStringLiteral("Vantrel"));
    EndProgram(1);
}

QString MissingComponent()
{
    // The navigation and exchange databases need Qt's SQLite driver, which is
    // a plug-in that a partial installation can lack.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return QStringLiteral("Qt SQL driver QSQLITE");
    return {};
}

void Main()
{
    ClientGlobals& g = Globals();
    g.MainWindowLoaded = false;
    Log::SetPath(ProgramPaths::InProgramFolder(QStringLiteral("txt/log.txt")));

    WriteLog(QStringLiteral("Checking system files..."));
    const QString missing = MissingComponent();
    if (!missing.isEmpty()) {
        MsgBox(missing + " not found\nYou are missing a system file", MsgButtons::Ok, MsgIcon::None,
               QStringLiteral("Vantrel"));
        EndProgram(1);
    }

    WriteLog(QStringLiteral("Checking file/directory access..."));
    TestFolderAccess(ProgramPaths::ProgramFolder(), true);

    // The log holds one run; the earlier runs' logs are kept beside it
    // (log.txt.1, ...).
    Log::StartRun(Log::Path());

    WriteLog(QStringLiteral("Vantrel " VANTREL_VERSION " starting in ") + ProgramPaths::ProgramFolder());

    // A folder with neither the settings nor the cockpits is not a program
    // folder at all (Vantrel started in the wrong folder): say so, rather
    // than name the first of its many missing files.
    const QDir home(ProgramPaths::ProgramFolder());
    if (!home.exists(QStringLiteral("Vantrel.ini")) && !home.exists(QStringLiteral("Cockpits")) &&
        !home.exists(QStringLiteral("txt/keyconfig.txt"))) {
        MsgBox(home.absolutePath() +
                   " is not a Vantrel program folder (it has no Vantrel.ini, Cockpits or "
                   "txt/keyconfig.txt).\nStart Vantrel with --home naming a program folder, or "
                   "make one by copying the sample folder data/Vantrel.",
               MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("Vantrel"));
        EndProgram(1);
    }

    // Temporaries of saves that a stop cut short (the published temp.mdb,
    // the FMS files, the ini and stick files, an import's new database).
    for (const QString& path : StaleTemporaries::Remove(ClientTemporaryFolders(ProgramPaths::ProgramFolder())))
        WriteLog(QStringLiteral("Start: removed ") + path + QStringLiteral(", left by an interrupted save"));

    const QString db = ProgramPaths::InProgramFolder(QStringLiteral("FMS/db"));
    if (QFileInfo::exists(db + "/empty.mdb")) {
        QFile::remove(db + "/temp.mdb");
        QFile::copy(db + "/empty.mdb", db + "/temp.mdb");
        ExchangeSnapshot::Published();
    }

    g.FlapDisplayThreshold = 2;
    g.StickItemSeparator = QStringLiteral(" ");
    g.PreviousGaugeBackColour = 0;
    g.SimulatorVersion = 1;

    Presets().Fill();

    modMain::LoadKeyConfig();

    InstallSetupWindows(std::make_unique<PanelDesigners>());
    auto* window = new frmMainClient;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->Form_Load();
    window->show();
}

}  // namespace modClient

namespace modMain {

void PanelTimerProc()
{
    if (frmMainClient* main = frmMainClient::Instance())
        main->Panels().Tick();
}

void LoadKeyConfig()
{
    const QString path = ProgramPaths::InProgramFolder(QStringLiteral("txt/keyconfig.txt"));
    modClient::RequireFile(path);
    QStringList errors;
    const bool read = Keys().Load(path, &errors);
    for (const QString& e : errors)
        WriteLog(e);
    if (!read)
        MsgBox(path + QStringLiteral(" was not read: ") +
                   (errors.isEmpty() ? QStringLiteral("Check your file permissions") : errors.last()),
               MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"));
}

void SaveKeyConfig()
{
    // The file is written anew: a missing one is no reason to end the
    // program on OK.
    const QString path = ProgramPaths::InProgramFolder(QStringLiteral("txt/keyconfig.txt"));
    if (!Keys().Save(path))
        WriteLog(QStringLiteral("SaveKeyConfig: cannot write ") + path);
}

}  // namespace modMain
