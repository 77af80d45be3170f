// Members of the main window that the joysticks, the panel menu and the
// planner fill in; until they are there these do nothing.
#include "client/panel/frmPanel.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"

void frmMainClient::ReCalcFlightplanAndperfdata() {}

void frmMainClient::InitJoystick() {}

void frmMainClient::StartAllSticks() {}

void frmMainClient::KillAllSticks() {}

void frmMainClient::SetNight() {}

void frmMainClient::SetDay() {}

void frmMainClient::MirrorPanel() {}


void frmMainClient::PanelTick() { modMain::PanelTimerProc(); }
