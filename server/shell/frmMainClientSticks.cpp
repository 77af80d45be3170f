// The server window's joysticks: loading the stick files of the chosen
// cockpit, one poll timer per stick, and the items of each poll handed
// straight to the dispatch.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include "common/joysticks/StickSet.h"
#include "common/joysticks/windows/StickWindows.h"
#include "common/log/Log.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/Dialogs.h"
#include "server/dispatch/Dispatch.h"
#include "server/guidance/ServerObjects.h"
#include "server/shell/frmMainClient.h"
#include "server/simlink/clsFSUIPC.h"
#include "server/state/SimConnection.h"

namespace {

int SimulatorVersion()
{
    const clsFSUIPC& link = FSUIPC();
    return link.XPlane() == 1 ? 1 : static_cast<int>(link.FSUIPC_FS_Version);
}

}  // namespace

StickSet& frmMainClient::Sticks()
{
    if (!sticks_) {
        StickSet::Hooks hooks;
        hooks.append = [this](const QString& item) { localStickText_ += item; };
        hooks.afterPoll = [this] {
            const QString items = localStickText_;
            localStickText_.clear();
            if (!items.isEmpty())
                modMain::ProcessLocalStick(RunObjects(), items);
        };
        hooks.pollPeriod = [this] { return PollPeriod; };
        hooks.flaps = [this] { return FlapContext{SimulatorVersion(), Connection().FlapIncrement, &FlapDetentTable}; };
        hooks.buttonValue = [](int code, int latch) { return modJoyst::ButtonValue(SimulatorVersion(), code, latch); };
        hooks.log = [](const QString& line) { WriteLog(line); };
        sticks_ = new StickSet(StickProgram::Server, std::move(hooks), this);
    }
    return *sticks_;
}

void frmMainClient::SetChkStickValue()
{
    // The stored switch takes effect once, when the simulator is first
    // there; a later connection step leaves the user's choice alone.
    if (sticksApplied_)
        return;
    sticksApplied_ = true;
    chkStick->setChecked(sticksOnSetting_);
    chkStick_Click();
}

void frmMainClient::chkStick_Click()
{
    if (chkStick->isChecked())
        InitJoystick();
    if (chkStick->isChecked()) {
        StartAllSticks();
        cmdStick->setEnabled(true);
    } else {
        cmdStick->setEnabled(false);
        KillAllSticks();
    }
}

void frmMainClient::txtSticks_Change()
{
    if (chkStick->isChecked()) {
        chkStick->setChecked(false);
        chkStick_Click();
    }
    QString digits;
    for (const QChar c : txtSticks->text())
        if (c.isDigit())
            digits += c;
    int count = digits.left(4).toInt();
    if (count == 0)
        count = 1;
    if (count > 8)
        count = 8;
    if (txtSticks->text() != QString::number(count))
        txtSticks->setText(QString::number(count));
    cboStick->clear();
    for (int i = 1; i <= count; ++i)
        cboStick->addItem(QString::number(i));
    cboStick->setCurrentIndex(0);
}

StickWindows& frmMainClient::StickSetupWindows()
{
    if (!stickWindows_) {
        StickWindowVariant variant;
        variant.program = StickProgram::Server;
        variant.tableFolder = ProgramPaths::ProgramFolder();
        stickWindows_ = new StickWindows(
            Sticks(), std::move(variant), [this] { return CockpitDir; }, this);
        stickWindows_->report = [](const QString& text) { WriteLog(text); };
    }
    return *stickWindows_;
}

void frmMainClient::cmdStick_Click() { StickSetupWindows().ShowSetup(cboStick->currentIndex()); }

void frmMainClient::InitJoystick()
{
    StickSet& sticks = Sticks();
    sticks.StopAll();
    int found = 0;
    const Joysticks::OpenResult opened = sticks.OpenDevices(&found);
    if (opened != Joysticks::OpenResult::Ok) {
        if (opened == Joysticks::OpenResult::NoDevices) {
            SetStatusText(1, QStringLiteral("No input devices available"));
        } else {
            WriteLog("InitJoystick: " + sticks.Devices()->LastError());
            MsgBox(QStringLiteral("Initilization error"), MsgButtons::Ok, MsgIcon::Critical, QString(), this);
        }
        chkStick->setChecked(false);
        return;
    }
    const int configured = txtSticks->text().trimmed().toInt();
    if (found < configured) {
        MsgBox(QStringLiteral("Joystick %1 not detected in Kordex").arg(configured), MsgButtons::Ok, MsgIcon::None,
               QString(), this);
        txtSticks->setText(QString::number(found));
        cboStick->clear();
        for (int i = 1; i <= found; ++i)
            cboStick->addItem(QString::number(i));
        cboStick->setCurrentIndex(0);
    }
    // A stick whose file is missing or faulty is left out and told; the
    // others still run.
    for (int k = 0; k < found; ++k) {
        SetStatusText(1, QStringLiteral("InitJoystick %1").arg(k));
        const QString error = sticks.Load(k, CockpitDir);
        if (!error.isEmpty()) {
            SetStatusText(2, "Stick init Error: " + error);
            WriteLog("Init Stick: " + error);
        }
    }
}

void frmMainClient::StartAllSticks()
{
    // The second status panel's texts reach the log too.
    for (const QString& text :
         Sticks().StartAll(txtSticks->text().trimmed().toInt(), txtPoll->text().trimmed().toInt()))
        SetStatusText(2, text);
}

void frmMainClient::KillAllSticks()
{
    if (sticks_)
        sticks_->StopAll();
}
