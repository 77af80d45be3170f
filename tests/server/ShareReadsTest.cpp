#include <gtest/gtest.h>
#include <QDir>
#include "TestSupport.h"
#include "platform/shares/Shares.h"
#include "server/guidance/ShareReads.h"

namespace {

int ThreadsOfThisProcess()
{
    return static_cast<int>(QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The jobs belong to their owner: its end waits for them, so none reads or
// writes on after it (once one wrote into the share root's text freed at the
// end of a test), and the writes reach the file in the order asked for.
TEST(ShareReadsLife, NoJobOutlivesItsOwnerAndTheWritesKeepTheirOrder)
{
    TempFolder home;
    Shares::SetShareRoot(home.File("net"));
    ASSERT_TRUE(QDir().mkpath(home.File("net/MASTER/Vantrel/FMS")));
    const QString fms = ShareReads::FmsFolder("MASTER");
    const int before = ThreadsOfThisProcess();
    for (int round = 0; round < 20; ++round) {
        {
            ShareReads share;
            for (int i = 0; i <= round; ++i)
                share.StartWrite(fms, "ACTIVE", QString("W%1").arg(i));
            share.StartPlan(fms, true);
            share.StartStartup(fms);
        }
        EXPECT_EQ(ThreadsOfThisProcess(), before) << "round " << round;
        EXPECT_EQ(home.Read("net/MASTER/Vantrel/FMS/ACTIVE"), QString("W%1\r\n").arg(round).toLatin1())
            << "round " << round;
    }
}

// A file asked for again before its write went out gets the newest value
// only; the program's end waits for the writes within its bound.
TEST(ShareReadsLife, TheEndWaitsForTheLastWritesWithinItsBound)
{
    TempFolder home;
    Shares::SetShareRoot(home.File("net"));
    ASSERT_TRUE(QDir().mkpath(home.File("net/MASTER/Vantrel/FMS")));
    const QString fms = ShareReads::FmsFolder("MASTER");
    ShareReads share;
    for (int i = 0; i < 50; ++i) {
        share.StartWrite(fms, "ACTIVE", QString("A%1").arg(i));
        share.StartWrite(fms, "STEP", QString::number(i));
    }
    EXPECT_TRUE(share.WaitFor(30000));
    EXPECT_EQ(share.Running(), 0);
    EXPECT_EQ(home.Read("net/MASTER/Vantrel/FMS/ACTIVE"), "A49\r\n");
    EXPECT_EQ(home.Read("net/MASTER/Vantrel/FMS/STEP"), "49\r\n");
}

}  // namespace
