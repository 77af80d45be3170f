// Cockpit and sub-panel choice, the flap table, and the FMS master with its
// share.
#include <sys/stat.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "client/fms/clsFMS.h"
#include "client/panel/frmPanel.h"
#include "client/setupwindows/frmDir.h"
#include "client/setupwindows/frmPick.h"
#include "client/setupwindows/frmSave.h"
#include "client/shell/MasterPlanAtStart.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"
#include "client/state/ClientGlobals.h"
#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/cockpits/frmNew.h"
#include "common/commands/CommandCodes.h"
#include "common/flaps/FlapTable.h"
#include "common/helpers/modMainHelpers.h"
#include "common/helpers/modWidgetHelpers.h"
#include "common/ini/clsIniRw.h"
#include "common/keys/KeyTable.h"
#include "common/link/CommandItem.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/shares/Shares.h"

namespace {
QString CockpitsFolder() { return ProgramPaths::InProgramFolder(QStringLiteral("Cockpits")); }

// Panel file names in name order (panel1, panel10, panel2, ...): the order
// the sub-panel commands select by.
QFileInfoList PanelFiles(const QString& cockpitFolder)
{
    QFileInfoList files = QDir(cockpitFolder).entryInfoList({QStringLiteral("panel*")}, QDir::Files, QDir::NoSort);
    std::sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.fileName().compare(b.fileName(), Qt::CaseInsensitive) < 0;
    });
    return files;
}

// Why this PC's own share could not be made at its last offer; "" when it was.
// The same folder seen at two paths (a bind mount of this PC's own folder
// where its share goes is this PC's folder, not another's).
bool SameFolder(const QString& a, const QString& b)
{
    struct stat sa {
    }, sb{};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString& ShareRefusal()
{
    static QString why;
    return why;
}
}  // namespace

int frmMainClient::SetDirlist(bool reloadWhenMissing)
{
    ClientGlobals& g = Globals();
    const QStringList folders = QDir(CockpitsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    cboDir->blockSignals(true);
    cboDir->clear();
    cboDir->addItems(folders);
    cboDir->blockSignals(false);
    int found = -1;
    for (int i = 0; i < folders.size(); ++i)
        if (folders[i].compare(g.CockpitName, Qt::CaseInsensitive) == 0)
            found = i;
    modClient::SetComboSelection(cboDir, found >= 0 ? found : (folders.isEmpty() ? -1 : 0));
    if (found < 0) {
        MsgBox(QStringLiteral("Panel requested by Kordex not in Vantrel"), MsgButtons::Ok, MsgIcon::Exclamation,
               QStringLiteral("Vantrel"), this);
        if (reloadWhenMissing)
            ReLoadAcft();
    }
    FillSublist();
    return found;
}

void frmMainClient::FillSublist()
{
    ClientGlobals& g = Globals();
    const QString cockpit = cboDir->currentText();
    cboSub->blockSignals(true);
    cboSub->clear();
    int found = -1;
    if (!cockpit.isEmpty()) {
        const clsIniRw rw;
        for (const QFileInfo& f : PanelFiles(CockpitsFolder() + "/" + cockpit)) {
            const QString base = f.fileName().left(f.fileName().size() - 4);
            const QString name = rw.ReadKey("General", "Name", f.filePath()).ToText();
            if (base.compare(g.PanelFileName, Qt::CaseInsensitive) == 0)
                found = cboSub->count();
            cboSub->addItem(base + " - " + name);
        }
    }
    cboSub->blockSignals(false);
    if (found >= 0) {
        modClient::SetComboSelection(cboSub, found);
        return;
    }
    modClient::SetComboSelection(cboSub, cboSub->count() > 0 ? 0 : -1);
    QString entry = cboSub->currentText();
    g.PanelFileName = getnext(entry, QStringLiteral(" "));
    g.GaugesFolder = "gauges" + g.PanelFileName.right(1);
}

void frmMainClient::cboDir_Click()
{
    ClientGlobals& g = Globals();
    g.PreviousCockpitDir = g.CockpitDir;
    g.CockpitName = cboDir->currentText();
    g.CockpitDir = CockpitsFolder() + "/" + g.CockpitName + "/";
    FillSublist();
    if (!g.PreviousCockpitDir.isEmpty())
        ReLoadAcft();
}

void frmMainClient::cboSub_Click()
{
    ClientGlobals& g = Globals();
    g.PreviousCockpitDir = g.CockpitDir;
    QString entry = cboSub->currentText();
    g.PanelFileName = getnext(entry, QStringLiteral(" "));
    g.GaugesFolder = "gauges" + g.PanelFileName.right(1);
    ReLoadAcft();
}

void frmMainClient::ReloadPanel() { cboSub_Click(); }

void frmMainClient::SetPanelFull(int widen, int moveBy)
{
    ClientGlobals& g = Globals();
    g.PanelWidth = widen + 15 * ResolX();
    g.PanelHeight = widen + 15 * ResolY();
    g.PanelTop = static_cast<int32_t>(RoundHalfEven(g.PanelTop - moveBy / 2.0));
    g.PanelLeft = static_cast<int32_t>(RoundHalfEven(g.PanelLeft - moveBy / 2.0));
}

void frmMainClient::cmdNew_Click()
{
    frmNew dialog(this, CockpitTemplate::ClientParts());
    Dialogs().ExecModal(&dialog);
    SetDirlist(false);
}

void frmMainClient::Command4_Click()
{
    frmPick picker(CockpitFolders(ProgramPaths::ProgramFolder()), Globals().CockpitName, cboSub->count(), this);
    Dialogs().ExecModal(&picker);
    SetDirlist(false);
}

void frmMainClient::ShowSaveTemplate()
{
    auto* window = new frmSave(CockpitFolders(ProgramPaths::ProgramFolder()), this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void frmMainClient::ShowImport()
{
    frmDir window(
        ProgramPaths::ProgramFolder(), [this] { ReloadPanel(); }, this);
    Dialogs().ExecModal(&window);
}

void frmMainClient::cmdPanel_Click()
{
    if (link_.ServerConnected()) {
        cmdPanel->setEnabled(false);
        return;
    }
    panels_->ShowSetup();
}

namespace modClient {

void SelectSubpanel(int index)
{
    if (frmMainClient* main = frmMainClient::Instance())
        main->SelectSubPanel(index);
}

void SelectSubpanelByAxis(int value)
{
    frmMainClient* main = frmMainClient::Instance();
    if (!main)
        return;
    const int n = main->cboSub->count();
    const double k = RoundHalfEven((32767.0 - value) / 32767.0 * n - 0.5);
    if (k < 0 || k > n - 1 || static_cast<int>(k) == main->cboSub->currentIndex())
        return;
    main->cboSub->setCurrentIndex(static_cast<int>(k));
    main->cboSub_Click();
}

}  // namespace modClient

void frmMainClient::DoFlaps()
{
    ClientGlobals& g = Globals();
    if (g.FlapStep != 0) {
        Flaps::FromStep(g.FlapDetentTable, g.FlapStep, &g.MaxFlapAngle);
        txtflaps->setEnabled(false);
        txtflaps->setVisible(false);
        lblflaps->setVisible(false);
    } else {
        const QString path = ProgramPaths::ToLocalPath(g.CockpitDir + "Flaps.cfg");
        SeqReader file(QByteArray{});
        if (!SeqReader::Open(path, file))
            throw RuntimeError(ErrFileNotFound);
        const QString line = file.Eof() ? QString() : file.LineInput();
        txtflaps->setText(line);
        Flaps::FromAngles(g.FlapDetentTable, line, &g.MaxFlapAngle);
        txtflaps->setEnabled(true);
        txtflaps->setVisible(true);
        lblflaps->setVisible(true);
    }
    // Failing to write the indicator leaves its gauge as it was; the table
    // itself is built, so the link and the sticks go on.
    const QString indicator = ProgramPaths::ToLocalPath(g.CockpitDir + g.GaugesFolder + "/FlapInd.ini");
    if (!Flaps::WriteFlapIndicator(g.FlapDetentTable, g.MaxFlapAngle, indicator))
        WriteLog("FlapInd.ini: cannot write " + indicator);
}

void frmMainClient::ChooseMaster(const QString& fmc)
{
    ShareRefusal().clear();
    panels_->Made();
    // A master name from the settings becomes a share path: take host names only.
    QString master = IsHostName(fmc) ? fmc : QString();
    if (!fmc.isEmpty() && master.isEmpty())
        WriteLog("FMC: not a host name, this PC is the master: " + fmc);
    Panel()->SetFMC(master);
    // This PC is the master when the settings name none or name this PC
    // itself (as they do after a first run): it offers its share at every
    // start, so a new or emptied share root finds the FMS folder.
    const bool named = !master.isEmpty();
    if (named && master.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) != 0)
        return;
    master = QHostInfo::localHostName();
    Panel()->SetFMC(master);
    WriteLog("User path: share Vantrel=\"" + ProgramPaths::ProgramFolder() + "\" as \\\\" + master + "\\Vantrel at " +
             Shares::ShareRoot() + " (users 8)");
    QString error;
    const bool published = Shares::Publish(master, QStringLiteral("Vantrel"), ProgramPaths::ProgramFolder(), &error);
    ShareRefusal() = published ? QString() : error;
    if (!published)
        WriteLog("Share Vantrel: " + error);
    // A note for the log: the first start goes on to the main window and the
    // server's call without a box to answer.
    if (published && !named && QFileInfo(ProgramPaths::ToLocalPath(Panel()->FMCShare())).isDir())
        WriteLog(QStringLiteral("Share Vantrel created"));
}

namespace {

// How long the window waits for a look at the master's folder before it goes
// on without it, and how long an answer stands for the set-up that follows.
constexpr int kShareWaitMs = 2000;
constexpr int64_t kShareAnswerStandsMs = 5000;

}  // namespace

MasterShareProbe& frmMainClient::ShareProbe()
{
    if (!shareProbe_)
        shareProbe_ = std::make_unique<MasterShareProbe>(
            [this](const MasterShareProbe::Result& result) { MasterShareAnswered(result, true); });
    return *shareProbe_;
}

std::optional<MasterShareProbe::Result> frmMainClient::LookAtMasterShare(const QString& folder, const QString& flagFile)
{
    // An answer stands for the start step it came in or, come late, for the
    // build it brings: the folder is not looked at again meanwhile (a flag
    // file is written by a look that was asked to write it).
    if (shareAnswerStands_ && shareAnswer_ && shareAnswer_->folder == folder &&
        (flagFile.isEmpty() || shareAnswer_->flagFile == flagFile) && shareAnsweredMs_ >= 0 &&
        TickCountMs() - shareAnsweredMs_ < kShareAnswerStandsMs)
        return shareAnswer_;
    // A look still under way is a folder that has not answered yet: no
    // second one is started behind it, and the window does not wait again.
    std::optional<MasterShareProbe::Result> seen;
    if (ShareProbe().Start({folder, flagFile}))
        seen = ShareProbe().WaitForResult(kShareWaitMs);
    if (seen) {
        MasterShareAnswered(*seen, false);
        return seen;
    }
    shareRebuildWanted_ = true;
    if (!shareSilentTold_) {
        shareSilentTold_ = true;
        const QString text =
            "FMS: the master's folder " + folder + " does not answer: the panel goes on without its FMS until it does";
        SetStatusText(2, text);
    }
    return std::nullopt;
}

void frmMainClient::MasterShareAnswered(const MasterShareProbe::Result& result, bool late)
{
    shareAnswer_ = result;
    shareAnsweredMs_ = TickCountMs();
    shareAnswerStands_ = true;
    if (shareSilentTold_) {
        shareSilentTold_ = false;
        WriteLog("FMS: the master's folder " + result.folder + " answers again");
    }
    // A panel built without the folder is built again with it, once no box
    // or start step is under way (see RebuildForMasterShare).
    if (late && shareRebuildWanted_ && Panel() && result.folder == ProgramPaths::ToLocalPath(Panel()->FMCShare()) &&
        result.isDir && result.readable)
        shareRebuildDue_ = true;
    if (late)
        RebuildForMasterShare();
}

void frmMainClient::RebuildForMasterShare()
{
    if (!shareRebuildDue_ || initialising_ || QApplication::activeModalWidget())
        return;
    shareRebuildDue_ = false;
    shareRebuildWanted_ = false;
    WriteLog(QStringLiteral("FMS: the panel is built again with the master's folder"));
    ReloadPanel();
}

bool frmMainClient::MasterShareAnswers()
{
    if (!Panel())
        return true;
    const QString share = ProgramPaths::ToLocalPath(Panel()->FMCShare());
    if (share.isEmpty())
        return true;
    return LookAtMasterShare(share, QString()).has_value();
}

bool frmMainClient::DetectMaster()
{
    panels_->Made();
    Panel()->SetHasMaster(false);
    Panel()->SetIsMaster(false);
    bool found = false;
    const QString share = ProgramPaths::ToLocalPath(Panel()->FMCShare());
    const bool master = QHostInfo::localHostName().compare(Panel()->FMC(), Qt::CaseInsensitive) == 0;
    // This PC as its own master whose share could not be made: the cause is
    // told, and a folder of another found where the share goes is not taken.
    const QString own = ProgramPaths::ToLocalPath("\\\\" + QHostInfo::localHostName() + "\\Vantrel");
    if (master && !ShareRefusal().isEmpty() && !SameFolder(own, ProgramPaths::ProgramFolder())) {
        MsgBox("The share Vantrel of this PC could not be made: " + ShareRefusal() +
                   "\r\nThe server and the other PCs cannot read its FMS folder; check the share root " +
                   Shares::ShareRoot() + " (--share-root names another)",
               MsgButtons::Ok, MsgIcon::None, QString(), this);
        txtFMS->setText(Panel()->FMC().toUpper());
        return false;
    }
    // The folder is looked at, and this PC's flag written into it, off this
    // thread: a share that hangs leaves the panel without its master, said
    // once, and the panel is built with it once it answers.
    std::optional<MasterShareProbe::Result> seen;
    if (!share.isEmpty()) {
        seen = LookAtMasterShare(share, Panel()->NDFile());
        if (!seen) {
            txtFMS->setText(Panel()->FMC().toUpper());
            return false;
        }
    }
    if (seen && seen->isDir && !master && !seen->readable) {
        MsgBox("Couldn't  read from " + Panel()->FMCShare() + "\nCheck your file permissions", MsgButtons::Ok,
               MsgIcon::None, QStringLiteral("Vantrel"), this);
    } else if (seen && seen->isDir) {
        // The master writes its plan there; the others only read it, and may
        // find it shared read-only: what they write stays in their own
        // folder, and their flag there is only a courtesy to the master.
        if (master)
            modClient::TestFolderAccess(share, true);
        if (!seen->flagError.isEmpty() && !master)
            WriteLog("FMS: the master's folder " + share + " takes no file from this PC (" + seen->flagError +
                     "): its executed plans are taken as they change");
        Panel()->SetHasMaster(true);
        found = true;
        Panel()->SetIsMaster(master);
    } else {
        MsgBox("FMC machine '" + Panel()->FMC() +
                   "' not found\r\nPossible cause: Machine is off,\r\n"
                   "or it has no Vantrel share",
               MsgButtons::Ok, MsgIcon::None, QString(), this);
    }
    txtFMS->setText(Panel()->FMC().toUpper());
    return found;
}

void frmMainClient::RetireLastRunsPlanOnce()
{
    if (lastRunsPlanChecked_ || !Panel())
        return;
    lastRunsPlanChecked_ = true;
    if (!Panel()->IsMaster())
        return;
    const QString told =
        MasterPlanAtStart::RetireLastRunsPlan(ProgramPaths::ToLocalPath(Panel()->FMCShare()), Panel()->NDFile());
    if (told.isEmpty())
        return;
    SetStatusText(2, told);
    // The crew reads it on the CDU as well: its route is gone.
    if (told.startsWith(QLatin1String(MasterPlanAtStart::kClearedText)))
        Fms().TellRouteMissing();
    // Kordex reads the plan again with the first reply.
    Globals().PendingPanelCommand.Push(Link::ButtonItem(Commands::ButtonCode::FmsExecute));
}

void frmMainClient::txtFMS_LostFocus()
{
    const QString name = txtFMS->text().trimmed();
    if (!name.isEmpty() && !IsHostName(name)) {
        SetStatusText(2, "Not a PC name: " + name);
        txtFMS->setText(Panel() ? Panel()->FMC().toUpper() : QString());
        return;
    }
    if (Panel())
        Panel()->SetFMC(name);
    txtFMS->setText(name.toUpper());
    // Named by the user: saved as the setting (an emptied box makes this PC
    // the master again).
    if (name.compare(fmcSetting_, Qt::CaseInsensitive) != 0 &&
        !(fmcSetting_.isEmpty() && name.compare(QHostInfo::localHostName(), Qt::CaseInsensitive) == 0))
        fmcSetting_ = name.toUpper();
    ReloadPanel();
}

bool frmMainClient::CheckServerShare()
{
    const QString host = txtHost->text();
    if (IsHostName(host) && QFileInfo(ProgramPaths::ToLocalPath("\\\\" + host + "\\Kordex\\Data")).isDir())
        return true;
    MsgBox("FMC machine " + host + " does not exist\r\nPlease create a share on Kordex folder", MsgButtons::Ok,
           MsgIcon::None, QString(), this);
    return false;
}

void frmMainClient::WriteMasterFile(const QString& fileName, const QString& value)
{
    if (!Panel() || !IsFolderName(fileName))
        return;
    const QString share = ProgramPaths::ToLocalPath(Panel()->FMCShare());
    // Written off this thread: a share that hangs holds the writer only.
    if (!share.isEmpty())
        ShareProbe().Write(QDir(share).filePath(fileName), ToCp1252(value) + "\r\n");
}

// ---- The sub-panel list for the panel's local commands ---------------------

int frmMainClient::SubPanelIndex() const { return cboSub->currentIndex(); }

int frmMainClient::SubPanelCount() const { return cboSub->count(); }

void frmMainClient::SelectSubPanel(int index)
{
    // Choosing the entry already selected loads nothing, as a click on it.
    if (index == cboSub->currentIndex() || index < 0 || index >= cboSub->count())
        return;
    cboSub->setCurrentIndex(index);
    cboSub_Click();
}

const KeyTable* frmMainClient::KeyAssignments() const { return &Keys(); }
