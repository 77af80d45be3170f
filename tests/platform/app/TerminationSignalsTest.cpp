#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <csignal>
#include <vector>

#include "platform/app/TerminationSignals.h"

namespace {

// Runs the event loop until `done` or a second has passed.
template <typename F>
bool WaitFor(F&& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

TEST(TerminationSignals, EachEndingSignalBecomesOneCallOnTheEventLoop)
{
    std::vector<int> received;
    TerminationSignals ending([&](int signal) { received.push_back(signal); });
    ASSERT_TRUE(ending.Active());
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1}) {
        received.clear();
        ASSERT_EQ(std::raise(signal), 0);
        // Nothing happens inside the handler: the call comes from the loop.
        EXPECT_TRUE(received.empty());
        ASSERT_TRUE(WaitFor([&] { return !received.empty(); })) << signal;
        EXPECT_EQ(received, std::vector<int>{signal});
    }
    // Two at once are two calls.
    received.clear();
    std::raise(SIGTERM);
    std::raise(SIGHUP);
    ASSERT_TRUE(WaitFor([&] { return received.size() == 2; }));
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGHUP}));
}

// A wait outside the event loop learns of the end at once: the first ending
// signal is kept (pictures asked for are no end), and a new instance starts
// with none.
TEST(TerminationSignals, TheFirstEndingSignalIsKeptForAWaitOutsideTheLoop)
{
    for (const int first : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(first);
        TerminationSignals ending([](int) {});
        ASSERT_TRUE(ending.Active());
        EXPECT_EQ(TerminationSignals::EndAsked(), 0);
        ASSERT_EQ(std::raise(SIGUSR1), 0);
        EXPECT_EQ(TerminationSignals::EndAsked(), 0);
        ASSERT_EQ(std::raise(first), 0);
        EXPECT_EQ(TerminationSignals::EndAsked(), first);
        ASSERT_EQ(std::raise(first == SIGTERM ? SIGINT : SIGTERM), 0);
        EXPECT_EQ(TerminationSignals::EndAsked(), first);
        QCoreApplication::processEvents();
    }
}

TEST(TerminationSignals, OneAtATimeAndThePreviousHandlersComeBack)
{
    struct sigaction before {};
    ::sigaction(SIGTERM, nullptr, &before);
    {
        TerminationSignals first([](int) {});
        ASSERT_TRUE(first.Active());
        TerminationSignals second([](int) {});
        EXPECT_FALSE(second.Active());
        struct sigaction during {};
        ::sigaction(SIGTERM, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    ::sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // A new instance can be made once the old one is gone.
    TerminationSignals again([](int) {});
    EXPECT_TRUE(again.Active());
}

}  // namespace
