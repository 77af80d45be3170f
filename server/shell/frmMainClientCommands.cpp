// The server window's buttons, menus and timers: the exit, the stop and start
// of the serving, the dialogs they open, and the timers of the start's
// measuring, the pause and the fuel count.
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/classic/Variant.h"
#include "common/cockpits/frmNew.h"
#include "common/helpers/modMainHelpers.h"
#include "common/helpers/modWidgetHelpers.h"
#include "common/ini/IniBatch.h"
#include "common/ini/clsIniRw.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/Names.h"
#include "common/paths/ProgramPaths.h"
#include "common/simwire/SimOffsets.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/Dialogs.h"
#include "server/cycle/CycleSounds.h"
#include "server/cycle/CycleTicks.h"
#include "server/dispatch/Dispatch.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/FrmTip.h"
#include "server/shell/NoSlotPorts.h"
#include "server/shell/ServerTexts.h"
#include "server/shell/SoundEffects.h"
#include "server/shell/frmConnect.h"
#include "server/shell/frmDir.h"
#include "server/shell/frmMainClient.h"
#include "server/shell/frmSave.h"
#include "server/shell/frmSound.h"
#include "server/shell/frmTestMCP.h"
#include "server/shell/modMain.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsSrv.h"
#include "server/state/ClientLinks.h"
#include "server/state/KeptTables.h"

namespace {
qint64 TickCount()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}

}  // namespace

void frmMainClient::cmdExit4_Click()
{
    KillTimer(0);
    KillTimer(1);
    clsFSUIPC& link = FSUIPC();
    if (link.IPC_Available() && link.LinkOpen()) {
        Srv().AileronTrim(0);
        Srv().RudderTrim(0);
    }
    WriteFlapBox(CockpitDir);
    SaveCFG();
    FuelTimer->stop();
    link.Close();
    Sounds().ReleaseSound();
    SetStatusText(1, QStringLiteral("Kordex close"));
    quitting_ = true;
    close();
    // The guidance's last writes to the master's share (ACTIVE) go out
    // before the end; a share that does not answer holds the end 3 s at most.
    if (!Afds().FinishShareWork(3000))
        WriteLog(QStringLiteral("Exit: the FMS master's share did not answer: its last writes are not done"));
    WriteLog(QStringLiteral("Quit"));
    EndProgram(exitStatus_);
}

void frmMainClient::closeEvent(QCloseEvent* event)
{
    if (quitting_) {
        event->accept();
        return;
    }
    event->ignore();
    cmdExit4_Click();
}

void frmMainClient::cmdStopCts_Click()
{
    for (auto& c : connections_->connections)
        c->Stop();
    Sounds().Stop();
    cmdSound->setEnabled(true);
    txtClients->setEnabled(true);
}

void frmMainClient::cmdStop_Click()
{
    ServingStarted = !ServingStarted;
    for (auto& c : connections_->connections) {
        if (!c->Started)
            continue;
        if (ServingStarted)
            c->TimerConn->start();
        else
            c->TimerConn->stop();
    }
    cmdStop->setText(ServingStarted ? QStringLiteral("Stop") : QStringLiteral("Start"));
    cmdSound->setEnabled(!ServingStarted);
}

void frmMainClient::Command1_Click()
{
    frmNew dialog(this, CockpitTemplate::ServerParts());
    Dialogs().ExecModal(&dialog);
    Init();
}

void frmMainClient::Command2_Click()
{
    modMain::InitGuidance(RunObjects());
    if (!testMcp_)
        testMcp_ = new frmTestMCP(RunObjects(), this);
    testMcp_->show();
    testMcp_->raise();
    tmrTicks->start();
}

void frmMainClient::cmdSound_Click()
{
    frmSound dialog(this);
    Dialogs().ExecModal(&dialog);
}

void frmMainClient::cboDir_Click()
{
    const QString previous = CockpitDir;
    const QString picked = cboDir->currentText();
    if (!IsFolderName(picked))
        return;
    CockpitName = picked;
    CockpitDir = ProgramPaths::InProgramFolder("Cockpits/" + CockpitName) + "/";
    if (previous.isEmpty())
        return;
    cmdStopCts_Click();
    WriteFlapBox(previous);
    Sounds().CockpitChange();
    SaveCFG();
    Init();
    // The new connections are bound at once, so clients can call again.
    SetSocks();
    try {
        BuildFlapDetentTable();
    } catch (const RuntimeError& e) {
        SetStatusText(2, "Init flaps: " + e.Description());
    }
}

void frmMainClient::Network_FindFsuipc_Click()
{
    clsFSUIPC& link = FSUIPC();
    link.Open();
    // Without an open link the connection step could only fail and end the
    // server; with one (the open says it is open already) it runs again.
    if (link.LinkOpen())
        modMain::ConnectSimulator();
}

void frmMainClient::Airac_Status_Click()
{
    const QString ident = ProgramPaths::InProgramFolder(QStringLiteral("Data/fmc_ident.TXT"));
    if (QFileInfo(ident).isFile()) {
        const QString cycle = clsIniRw().ReadKey("Ident", "OpProgram", ident).ToText();
        MsgBox("AIRAC data for update present\nCurrent cycle: " + cycle +
                   "\nYou can now use the update function in Vantrel,\nClose Kordex first to minimize network load",
               MsgButtons::Ok, MsgIcon::None, QString(), this);
        return;
    }
    MsgBox(QStringLiteral("No AIRAC data for update present\nrun the Navigraph updater and point to the Kordex folder"),
           MsgButtons::Ok, MsgIcon::None, QString(), this);
}

void frmMainClient::Settings_WriteMcpOffsets_Click() { AutoP().Do_Write_Offsets(WriteMcpOffsets() ? 1 : 0); }

void frmMainClient::Settings_EnableSound_Click() { cmdSound->setEnabled(mnuEnableSound->isChecked()); }

void frmMainClient::SetSoundMenu(bool on)
{
    mnuEnableSound->setChecked(on);
    cmdSound->setEnabled(on);
}

void frmMainClient::Help_Manual_Click()
{
    modMain::OpenDocument("file:///" + ProgramPaths::ProgramFolder() + "/Docs/manual.htm");
}

void frmMainClient::Help_ShowChecklist_Click()
{
    FrmTip tip(this);
    tip.SetTipText(ServerTexts::HelpChecklist());
    Dialogs().ExecModal(&tip);
    ShowTip = tip.ShowTipAfter(ShowTip);
}

void frmMainClient::File_SaveTemplate_Click()
{
    auto* dialog = new frmSave(this, cboDir->currentText());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}

void frmMainClient::File_Import_Click()
{
    frmDir dialog(this);
    Dialogs().ExecModal(&dialog);
}

void frmMainClient::tmrTicks_Timer()
{
    if (!measuringDone_ && ticks_ < 3) {
        const qint64 t = TickCount();
        PollPeriod = static_cast<float>(txtPoll->text().toDouble() * static_cast<double>(t - previousTick_) / 400.0);
        previousTick_ = TickCount();
        ++ticks_;
    }
    if (ticks_ < 3)
        return;
    measuringDone_ = true;
    if (!ServingStarted)
        return;
    tmrTicks->stop();
    modMain::CheckMasterFmc();
    modMain::InitGuidance(RunObjects());
    StartTimer(1, 400);
}

void frmMainClient::tmrPause_Timer()
{
    if (Cycle().PauseState != 1) {
        FsOpt().FSPaused(1);
        return;
    }
    tmrPause->stop();
    FsOpt().FSPaused(0);
}

void frmMainClient::FuelTimer_Timer()
{
    if (!Connections().ClientCount() || [this] {
            for (auto& c : connections_->connections)
                if (c->IsUp)
                    return false;
            return true;
        }())
        return;
    modMain::AddFuelUsed(Cycle().FuelUsed);
    for (int e = 1; e <= 4; ++e) {
        const int16_t combustion = Cycle().EngineStateTable[static_cast<size_t>(e)].Combustion;
        // An engine started on the ground begins a new count.
        if (lastCombustion_[static_cast<size_t>(e)] == 0 && combustion != 0 && Cycle().OnGround > 0)
            Cycle().FuelUsed[static_cast<size_t>(e)] = 0;
        lastCombustion_[static_cast<size_t>(e)] = combustion;
    }
    // The speed window shows Mach above 0.6 and knots below 0.59; in between
    // it keeps what it shows, so it does not flip on every tick near 0.6.
    const float mach = Cycle().CurrentMach;
    if (mach >= 0.6f && XAutoT().apChangeover() == 0)
        XAutoT().apChangeover(1);
    else if (mach <= 0.59f && XAutoT().apChangeover() != 0)
        XAutoT().apChangeover(0);
    modMain::RefreshMcpDisplay();
}
