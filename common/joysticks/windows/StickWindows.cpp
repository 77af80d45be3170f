#include "common/joysticks/windows/StickWindows.h"

#include "common/curves/frmXY.h"
#include "common/joysticks/StickFile.h"
#include "common/joysticks/StickSet.h"
#include "common/joysticks/windows/StickCommandTable.h"
#include "common/joysticks/windows/frmCMore.h"
#include "common/joysticks/windows/frmCStick.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/joystick/Joysticks.h"

StickWindows::StickWindows(StickSet& sticks, StickWindowVariant variant, std::function<QString()> cockpitDir,
                           QWidget* owner)
    : QObject(owner), sticks_(sticks), variant_(std::move(variant)), cockpitDir_(std::move(cockpitDir)), owner_(owner)
{
    connect(&sticks_, &StickSet::Released, this, &StickWindows::Release);
    connect(&sticks_, &StickSet::Polled, this, &StickWindows::ShowPoll);
}

StickWindows::~StickWindows()
{
    for (int n = 0; n < static_cast<int>(setup_.size()); ++n) {
        delete setup_[static_cast<size_t>(n)];
        delete extra_[static_cast<size_t>(n)];
    }
    delete curveEditor_;
}

void StickWindows::Build(int n)
{
    StickSettings* settings = sticks_.Settings(n);
    if (!settings)
        return;
    const StickCommandTables tables = StickCommandTables::Read(variant_.tableFolder, variant_.SkipHashInAnalogTable());
    for (const QString& fault : tables.Errors()) {
        if (report)
            report(fault);
    }
    // A missing table is told once per window; its list stays empty rather
    // than ending the program, since the sticks run without it.
    for (const StickCommandTable* t : {&tables.analog, &tables.toggles, &tables.buttons, &tables.encoders}) {
        if (!t->Found())
            MsgBox(t->Errors().value(0), MsgButtons::Ok, MsgIcon::Critical, QStringLiteral("File error"), owner_);
    }
    auto* setup = new frmCStick(n, *settings, tables, variant_, owner_);
    if (const Joysticks* devices = sticks_.Devices(); devices && n < devices->Count()) {
        const Joysticks::Shape shape = devices->ShapeOf(n);
        setup->SetDeviceShape(shape.axes, shape.buttons);
    }
    auto* extra = new frmCMore(n, *settings, tables.buttons, variant_, owner_);
    setup->setupAxisChanged = [this, n](int axis) { sticks_.SetSetupAxis(n, axis); };
    setup->openExtraButtons = [this, n] {
        if (frmCMore* more = extra_[static_cast<size_t>(n)])
            Dialogs().ExecModal(more);
    };
    setup->openCurveEditor = [this](int id, int axisValue) {
        frmXY& editor = CurveEditor();
        editor.InitForStick(id, axisValue);
        Dialogs().ExecModal(&editor);
    };
    setup->writeFile = [this, n]() -> QString {
        const StickSettings* now = sticks_.Settings(n);
        if (!now)
            return QString();
        return StickFile::Write(StickFile::PathFor(cockpitDir_ ? cockpitDir_() : QString(), n), *now);
    };
    setup_[static_cast<size_t>(n)] = setup;
    extra_[static_cast<size_t>(n)] = extra;
}

frmCStick* StickWindows::SetupWindow(int n)
{
    if (n < 0 || n >= static_cast<int>(setup_.size()))
        return nullptr;
    if (!setup_[static_cast<size_t>(n)])
        Build(n);
    return setup_[static_cast<size_t>(n)];
}

frmCMore* StickWindows::ExtraWindow(int n)
{
    if (!SetupWindow(n))
        return nullptr;
    return extra_[static_cast<size_t>(n)];
}

frmXY& StickWindows::CurveEditor()
{
    if (!curveEditor_) {
        curveEditor_ = new frmXY(
            variant_.Server() ? CurveEditorModel::Variant::Server : CurveEditorModel::Variant::Client, owner_);
        curveEditor_->SetStickTable([this](int id) -> IStickCurve* {
            if (id < 0 || id >= static_cast<int>(setup_.size()))
                return nullptr;
            return setup_[static_cast<size_t>(id)].data();
        });
    }
    return *curveEditor_;
}

void StickWindows::ShowSetup(int n)
{
    frmCStick* setup = SetupWindow(n);
    if (!setup)
        return;
    // The server's window leaves the server window usable while it is open.
    if (variant_.Server()) {
        setup->show();
        setup->raise();
        setup->activateWindow();
        return;
    }
    Dialogs().ExecModal(setup);
}

void StickWindows::Release(int n)
{
    if (n < 0 || n >= static_cast<int>(setup_.size()))
        return;
    // The settings these windows edit are about to go: close whatever is
    // open on them (innermost first) and drop the windows once their modal
    // loops have ended.
    if (curveEditor_ && curveEditor_->isVisible() && curveEditor_->Model().StickNumber() == n)
        curveEditor_->reject();
    if (frmCMore* more = extra_[static_cast<size_t>(n)]) {
        if (more->isVisible())
            more->reject();
        more->deleteLater();
    }
    if (frmCStick* setup = setup_[static_cast<size_t>(n)]) {
        setup->writeFile = nullptr;
        if (setup->isVisible())
            setup->reject();
        setup->setupAxisChanged = nullptr;
        setup->deleteLater();
    }
    extra_[static_cast<size_t>(n)] = nullptr;
    setup_[static_cast<size_t>(n)] = nullptr;
}

void StickWindows::ShowPoll(int n)
{
    if (n < 0 || n >= static_cast<int>(setup_.size()))
        return;
    const StickPollState* state = sticks_.PollState(n);
    if (!state)
        return;
    if (frmCStick* setup = setup_[static_cast<size_t>(n)]; setup && setup->isVisible())
        setup->ShowPoll(*state);
    if (frmCMore* more = extra_[static_cast<size_t>(n)]; more && more->isVisible())
        more->ShowPoll(*state);
}
