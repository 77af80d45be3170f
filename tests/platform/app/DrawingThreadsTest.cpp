#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/app/DrawingThreads.h"

// The client keeps the software OpenGL's drawing pool small unless the user
// named a size of their own.
TEST(DrawingThreads, ThePoolIsKeptSmallUnlessTheUserChoseItsSize)
{
    const QByteArray before = qgetenv("LP_NUM_THREADS");
    const bool wasSet = qEnvironmentVariableIsSet("LP_NUM_THREADS");
    const struct {
        const char* set;  // nullptr: not set
        int inEffect;
        const char* after;
    } cases[] = {
        {nullptr, kPanelDrawingThreads, "2"},
        {"4", 4, "4"},
        {"0", 0, "0"},  // drawing on the window thread
        {"16", 16, "16"},
        {"", kPanelDrawingThreads, "2"},      // empty: as not set
        {"many", kPanelDrawingThreads, "2"},  // not a number: Mesa would take its default
        {"-3", kPanelDrawingThreads, "2"},
    };
    for (const auto& c : cases) {
        if (c.set)
            qputenv("LP_NUM_THREADS", c.set);
        else
            qunsetenv("LP_NUM_THREADS");
        EXPECT_EQ(PinDrawingThreads(), c.inEffect) << (c.set ? c.set : "(not set)");
        EXPECT_EQ(qgetenv("LP_NUM_THREADS"), QByteArray(c.after)) << (c.set ? c.set : "(not set)");
    }
    if (wasSet)
        qputenv("LP_NUM_THREADS", before);
    else
        qunsetenv("LP_NUM_THREADS");
}
