// The server window's start: the window loaded and the simulator link
// opened, then the flaps and the sockets once the simulator answers.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"
#include "common/helpers/modMainHelpers.h"
#include "common/helpers/modWidgetHelpers.h"
#include "common/ini/IniBatch.h"
#include "common/locale/modLocale.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/app/ProgramEnd.h"
#include "platform/dialogs/Dialogs.h"
#include "server/cycle/CycleSounds.h"
#include "server/cycle/CycleTicks.h"
#include "server/dispatch/Dispatch.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/FrmTip.h"
#include "server/shell/ServerTexts.h"
#include "server/shell/SoundEffects.h"
#include "server/shell/frmConnect.h"
#include "server/shell/frmMainClient.h"
#include "server/shell/modMain.h"
#include "server/simlink/LocalSocketTransport.h"
#include "server/simlink/clsAutoP.h"
#include "server/simlink/clsEng.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/simlink/clsFsOpt.h"
#include "server/simlink/clsSrv.h"
#include "server/state/ClientLinks.h"

#ifndef KORDEX_VERSION
#define KORDEX_VERSION "0.0"
#endif

void frmMainClient::Form_Load()
{
    SetTabs();
    txtClients->setText(QStringLiteral("0"));
    ClientCount = 1;
    // The start (modMain::Main) has begun this run's log; a window loaded
    // by itself begins one here.
    if (Log::Path() != ProgramPaths::InProgramFolder(QStringLiteral("log.txt")))
        Log::StartRun(ProgramPaths::InProgramFolder(QStringLiteral("log.txt")));
    Init();
    setWindowTitle(QStringLiteral("Kordex"));
    show();
    if (ShowTip == 1) {
        FrmTip tip(this, ServerTexts::kStartChecklistCaption, true);
        tip.SetTipText(ServerTexts::StartChecklist());
        Dialogs().ExecModal(&tip);
        ShowTip = tip.ShowTipAfter(ShowTip);
    }
    SetStatusText(2, QStringLiteral("Waiting for clients...."));
    QApplication::processEvents();

    SetStatusText(1, QStringLiteral("Init IPC"));
    clsFSUIPC& link = FSUIPC();
    if (!link.LinkOpen())
        link.SetTransport(std::make_unique<LocalSocketTransport>(SimLinkName(QApplication::arguments(), iniFile_)));
    if (!link.Open()) {
        // A start that found no simulator is a failed run: a service manager
        // starts the server again (Restart=on-failure) until one answers.
        WriteLog(QStringLiteral("Init IPC: no simulator on the link, Kordex ends with status 1"), Log::Level::Error);
        exitStatus_ = 1;
        cmdExit4_Click();
        return;
    }
    setWindowTitle(QStringLiteral("Kordex ") + KORDEX_VERSION + " on: " + link.FSVersion() +
                   ", UIPC version: " + link.IPCVersion());
    WriteLog("Simulator link up: " + link.FSVersion() + " answers, interface version " + link.IPCVersion());
    SetStatusText(1, QStringLiteral("Start "));
    modMain::ConnectSimulator([this] { LoadStepAfterConnection(); });
}

void frmMainClient::LoadStepAfterConnection()
{
    SetStatusText(1, QStringLiteral("Init flaps"));
    try {
        BuildFlapDetentTable();
    } catch (const RuntimeError& e) {
        WriteLog("Init flaps: " + e.Description());
        SetStatusText(2, "Init flaps: " + e.Description());
    }
    SetStatusText(1, QStringLiteral("SetSocks"));
    SetSocks();
    SetStatusText(1, QStringLiteral("OK"));
    ticks_ = 0;
    tmrTicks->start();
    // A name still being looked up shows the tip when its bind fails.
    if (SocksPending())
        tipOnNetworkProblem_ = true;
    else if (NetworkProblem)
        ShowNetworkProblemTip();
}

void frmMainClient::BuildFlapDetentTable()
{
    const QString path = CockpitDir + "Flaps.cfg";
    if (!QFileInfo::exists(path)) {
        MsgBox(path + " not found", MsgButtons::Ok, MsgIcon::Exclamation, QStringLiteral("File error"), this);
        EndProgram(1);
    }
    SeqReader file(QByteArray{});
    QString line;
    if (SeqReader::Open(path, file) && !file.Eof())
        line = file.LineInput();
    txtFlaps->setText(line);
    flapsReadFrom_ = CockpitDir;
    FlapDetentArray table = FlapDetentTable;
    int maxAngle = 0;
    if (FSUIPC().XPlane() == 1 || Connection().SimNumber < 2) {
        Flaps::FromAngles(table, line, &maxAngle);
        txtFlaps->setEnabled(true);
        txtFlaps->show();
    } else {
        table[0].FlapAngle = Connection().FlapDetentCount;
        txtFlaps->setEnabled(false);
        txtFlaps->hide();
    }
    Flaps::SpreadDetents(table, table[0].FlapAngle);
    FlapDetentTable = table;
}

void frmMainClient::WriteFlapBox(const QString& cockpitDir)
{
    // The box holds a cockpit's line only once that line was read (after the
    // simulator link is up); before, writing it would empty the line.
    if (cockpitDir.isEmpty() || cockpitDir != flapsReadFrom_)
        return;
    const QString path = cockpitDir + "Flaps.cfg";
    if (QString why; !Flaps::WriteFlapLine(path, txtFlaps->text(), &why))
        WriteLog("Flaps.cfg: cannot write " + path + ": " + why);
}
