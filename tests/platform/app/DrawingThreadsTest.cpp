#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include "platform/app/DrawingThreads.h"

// The client has the software OpenGL draw on the window thread, with no
// pool of drawing threads, unless the user named a size of their own.
TEST(DrawingThreads, TheWindowThreadDrawsUnlessTheUserChoseAPool)
{
    const int kept = PanelDrawingThreads();
    EXPECT_EQ(kept, 0);
    const QByteArray keptText = QByteArray::number(kept);
    const QByteArray before = qgetenv("LP_NUM_THREADS");
    const bool wasSet = qEnvironmentVariableIsSet("LP_NUM_THREADS");
    const struct {
        const char* set;  // nullptr: not set
        int inEffect;
        const char* after;  // nullptr: the kept pool
    } cases[] = {
        {nullptr, kept, nullptr},  // not set
        {"4", 4, "4"},             // the user's size
        {"2", 2, "2"},             // a pool of two
        {"16", 16, "16"},          // more than the client would keep
        {"", kept, nullptr},       // empty: as not set
        {"many", kept, nullptr},   // not a number: Mesa would take its default
        {"-3", kept, nullptr},     // not a size
    };
    for (const auto& c : cases) {
        if (c.set)
            qputenv("LP_NUM_THREADS", c.set);
        else
            qunsetenv("LP_NUM_THREADS");
        EXPECT_EQ(PinDrawingThreads(), c.inEffect) << (c.set ? c.set : "(not set)");
        EXPECT_EQ(qgetenv("LP_NUM_THREADS"), c.after ? QByteArray(c.after) : keptText) << (c.set ? c.set : "(not set)");
    }
    if (wasSet)
        qputenv("LP_NUM_THREADS", before);
    else
        qunsetenv("LP_NUM_THREADS");
}
