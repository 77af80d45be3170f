// Members of the main window that the server link, the flap table, the
// cockpit lists, the joysticks, the panel menu and the planner fill in. Each
// does here only what the shell itself needs of it.
#include "client/panel/frmPanel.h"
#include "client/shell/ClientGlobals.h"
#include "client/shell/frmMainClient.h"
#include "common/helpers/modWidgetHelpers.h"
#include "common/paths/ProgramPaths.h"
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

void frmMainClient::SetDirlist()
{
    // Cockpit folders in name order; the current cockpit selected quietly.
    const QString cockpits = ProgramPaths::InProgramFolder(QStringLiteral("Cockpits"));
    const QStringList folders = QDir(cockpits).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    cboDir->blockSignals(true);
    cboDir->clear();
    cboDir->addItems(folders);
    cboDir->blockSignals(false);
    modClient::SetComboSelection(cboDir, static_cast<int>(folders.indexOf(Globals().CockpitName)));
    FillSublist();
}

void frmMainClient::FillSublist()
{
    const QString dir = ProgramPaths::InProgramFolder("Cockpits/" + Globals().CockpitName);
    QStringList panels;
    for (const QFileInfo& f : QDir(dir).entryInfoList({QStringLiteral("panel*.ini")}, QDir::Files, QDir::Name))
        panels << f.completeBaseName();
    cboSub->blockSignals(true);
    cboSub->clear();
    cboSub->addItems(panels);
    cboSub->blockSignals(false);
    modClient::SetComboSelection(cboSub, static_cast<int>(panels.indexOf(Globals().PanelFileName)));
}

bool frmMainClient::BindSock() { return false; }

void frmMainClient::SendFsData(const QString&) {}

void frmMainClient::DoFlaps() {}

void frmMainClient::DetectMaster() {}

void frmMainClient::ReloadPanel() {}

void frmMainClient::ReCalcFlightplanAndperfdata() {}

void frmMainClient::InitJoystick() {}

void frmMainClient::StartAllSticks() {}

void frmMainClient::KillAllSticks() {}

void frmMainClient::SetNight() {}

void frmMainClient::SetDay() {}

void frmMainClient::MirrorPanel() {}

void frmMainClient::SetPanelFull() {}
