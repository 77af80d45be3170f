// A panel rebuilt while its own tick draws it, as a configuration reply that
// arrives during a tick rebuilds it: the sample airliner's panel on OpenGL in
// real X windows, where the ND's drawing lets the window system's events in
// (QGuiApplication::sync) and with them the queued rebuild. The old panel is
// deleted only once its tick is over, and no tick or repaint reaches it after.
#include <gtest/gtest.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include "client/panel/IFmsLink.h"
#include "client/panel/PanelOwner.h"
#include "client/panel/PanelTestHost.h"
#include "client/panel/frmPanel.h"
#include "client/state/ClientGlobals.h"
#include "common/paths/ProgramPaths.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "support/TestSupport.h"
#include "tridomo/control/UserTridomo.h"
#include "tridomo/render/gl/GlDevice.h"

namespace {

// The main window's part: the panel's timer runs the owner's tick.
class TickingHost : public PanelTestHost {
public:
    void PanelTick() override
    {
        if (owner)
            owner->Tick();
    }
    PanelOwner* owner = nullptr;
};

class Fms : public NoFms {
public:
    bool IsInitialised() const override { return initialised; }
    void Initialise(bool) override { initialised = true; }
    bool initialised = false;
};

class PanelRebuild : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString why;
        if (!GlDevice::Available(&why))
            KX_SKIP_WITHOUT_GL(why.toStdString());
        CopyTree(DataPath(QStringLiteral("Vantrel/Cockpits/Default")), home.File("Cockpits/Default"));
        for (const char* folder : {"GBmp", "MBmp", "txt"})
            CopyTree(DataPath(QStringLiteral("Vantrel/") + folder), home.File(folder));
        QFile file(FixturePath("sample/airliner-record.txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        record = QString::fromLatin1(file.readAll());
        UseCockpit(home.Path(), "Default");
        Globals().PanelTickInterval = 100;
        Globals().TalkToFsInterval = 100;
        owner = std::make_unique<PanelOwner>(host, nullptr, [this]() -> IFmsLink* { return &fms; });
        host.owner = owner.get();
        // This PC is the FMS master: the panel has its CDU.
        frmPanel* first = owner->Made();
        first->SetHasMaster(true);
        first->SetIsMaster(true);
    }
    void TearDown() override
    {
        host.owner = nullptr;
        if (owner)
            owner->Close();
        owner.reset();
        // The windows the owner let go of are deleted now.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TempFolder home;
    TickingHost host;
    Fms fms;
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<PanelOwner> owner;
    QString record;
};

TEST_F(PanelRebuild, ARebuildAskedWhileTheTickDrawsWaitsForTheTickAndNoTickReachesTheOldPanel)
{
    owner->Build();
    for (int rebuild = 0; rebuild < 10; ++rebuild) {
        SCOPED_TRACE(rebuild);
        QPointer<frmPanel> old = owner->Panel();
        ASSERT_TRUE(old && old->Built());
        UserTridomo* nd = old->Gauge3D(QStringLiteral("ND"));
        ASSERT_TRUE(nd && nd->isEnabled());
        owner->TakeRecord(record);
        owner->StartTick();
        // The rebuild comes as the link's queued handler of a configuration
        // reply does, asked while the tick draws the ND: the tick stopped,
        // the panel closed and built anew, its tick started.
        bool asked = false, rebuilt = false;
        int passesAfter = 0;
        const std::function<void()> drawNd = old->DisplayND;
        old->DisplayND = [&, drawNd] {
            if (rebuilt)
                ++passesAfter;
            if (!asked) {
                asked = true;
                QMetaObject::invokeMethod(
                    owner.get(),
                    [&] {
                        owner->StopTick();
                        owner->ForgetRecord();
                        owner->Close();
                        owner->Build();
                        owner->StartTick();
                        rebuilt = true;
                    },
                    Qt::QueuedConnection);
            }
            if (drawNd)
                drawNd();
        };
        ASSERT_TRUE(WaitFor([&] { return rebuilt; }, 60000));
        // The old window goes once its tick is over; nothing draws it after.
        ASSERT_TRUE(WaitFor([&] { return old.isNull(); }, 60000));
        EXPECT_EQ(passesAfter, 0);
        ASSERT_NE(owner->Panel(), nullptr);
        EXPECT_TRUE(owner->Panel()->Built());
    }
    // The panel built last ticks as before.
    int passes = 0;
    owner->Panel()->DisplayNav = [&passes] { ++passes; };
    owner->TakeRecord(record);
    EXPECT_TRUE(WaitFor([&] { return passes >= 2; }, 60000));
}

}  // namespace
