#include <gtest/gtest.h>
#include <QApplication>
#include "platform/app/GaugeFonts.h"
#include "platform/app/ProgramEnd.h"

// A host name still being looked up when a test program ends leaves Qt's
// lookup job in its thread pool, holding the answer's receiver: not a leak
// of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:lookupHost\n"; }

// One main for every test program: a QApplication on the offscreen platform
// (set by ctest), and "end the program" turned into an exception that tests
// can expect instead of the process ending.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PinGaugeFonts();
    QApplication app(argc, argv);
    SetProgramEndHandler([](int code) { throw ProgramEnded(code); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
