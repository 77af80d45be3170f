// Members of the main window that the joysticks, the panel menu and the
// planner fill in; until they are there these do nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "client/panel/frmPanel.h"
#include "client/shell/StickRadios.h"
#include "client/shell/frmMainClient.h"
#include "client/shell/modClient.h"
#include "client/state/ClientGlobals.h"
#include "common/joysticks/StickSet.h"
#include "common/joysticks/windows/StickWindows.h"
#include "common/log/Log.h"
#include "platform/dialogs/Dialogs.h"

StickSet& frmMainClient::Sticks()
{
    if (!sticks_) {
        StickSet::Hooks hooks;
        hooks.append = [](const QString& item) { Globals().OutgoingCommandText += item; };
        hooks.subpanelCount = [this] { return cboSub->count(); };
        hooks.selectSubpanel = [this](int index) {
            if (index < 0 || index >= cboSub->count())
                return;
            cboSub->setCurrentIndex(index);
            cboSub_Click();
        };
        hooks.pollPeriod = [] { return Globals().MeasuredPollInterval; };
        hooks.flaps = [] {
            const ClientGlobals& g = Globals();
            return FlapContext{g.SimulatorVersion, g.FlapStep, &g.FlapDetentTable};
        };
        hooks.log = [](const QString& line) { WriteLog(line); };
        hooks.buttonValue = [this](int code, int latch) { return StickRadios::ButtonValue(stickRadios_, code, latch); };
        sticks_ = new StickSet(StickProgram::Client, std::move(hooks), this);
    }
    return *sticks_;
}

StickWindows& frmMainClient::StickSetupWindows()
{
    if (!stickWindows_) {
        StickWindowVariant variant;
        variant.program = StickProgram::Client;
        variant.tableFolder = TextPath();
        variant.storedPosition = [] {
            const ClientGlobals& g = Globals();
            return std::optional<QPoint>(QPoint(g.MainLeft / 15, g.MainTop / 15));
        };
        stickWindows_ = new StickWindows(
            Sticks(), std::move(variant), [] { return Globals().CockpitDir; }, this);
        stickWindows_->report = [this](const QString& text) {
            SetStatusText(2, text);
            WriteLog(text);
        };
    }
    return *stickWindows_;
}

void frmMainClient::cmdStick_Click() { StickSetupWindows().ShowSetup(cboStick->currentIndex()); }

void frmMainClient::InitJoystick()
{
    WriteLog(QStringLiteral("Init joysticks"));
    StickSet& sticks = Sticks();
    sticks.StopAll();
    int found = 0;
    const Joysticks::OpenResult opened = sticks.OpenDevices(&found);
    if (opened != Joysticks::OpenResult::Ok) {
        if (opened == Joysticks::OpenResult::NoDevices) {
            SetStatusText(1, QStringLiteral("No input devices available"));
        } else {
            WriteLog("Init joysticks: " + sticks.Devices()->LastError());
            MsgBox(QStringLiteral("Initilization error"), MsgButtons::Ok, MsgIcon::Critical, QString(), this);
        }
        chkStick->setChecked(false);
        cmdStick->setEnabled(false);
        return;
    }
    const int configured = txtSticks->text().trimmed().toInt();
    if (found < configured) {
        MsgBox(QStringLiteral("Joystick > %1 not detected in Vantrel").arg(configured), MsgButtons::Ok,
               MsgIcon::Information, QString(), this);
        // The count follows the sticks found; the change must not switch the
        // sticks off as a typed count does.
        txtSticks->blockSignals(true);
        txtSticks->setText(QString::number(found));
        txtSticks->blockSignals(false);
        cboStick->clear();
        for (int i = 1; i <= found; ++i)
            cboStick->addItem(QString::number(i));
        cboStick->setCurrentIndex(0);
    }
    // A stick whose file is missing or faulty is left out and told; the
    // others still run.
    for (int n = 0; n < found; ++n) {
        const QString error = sticks.Load(n, Globals().CockpitDir);
        if (!error.isEmpty()) {
            SetStatusText(2, "Stick init Error: " + error);
            WriteLog("Init Stick: " + error);
        }
    }
}

void frmMainClient::StartAllSticks()
{
    WriteLog(QStringLiteral("Start sticks"));
    for (const QString& text :
         Sticks().StartAll(txtSticks->text().trimmed().toInt(), txtPoll->text().trimmed().toInt()))
        SetStatusText(2, text);
}

void frmMainClient::KillAllSticks()
{
    WriteLog(QStringLiteral("Kill sticks"));
    if (sticks_)
        sticks_->StopAll();
}

void frmMainClient::PanelTick() { modMain::PanelTimerProc(); }
