// The gauge editor removes the temporaries of its own files at start, and
// no other program's.
#include "editor/core/EditorTemporaries.h"
#include "support/StaleTemporaryCases.h"
#include <gtest/gtest.h>

using stale_cases::kOld;

TEST(EditorTemporaries, TheEditorsOwnFilesAndNoOthers)
{
    stale_cases::Expect(EditorTemporaryFolders, {
        {"Control.cfg.a1B2c3", kOld, true},
        {"Cockpits/Jet/gauges1/Asi.ini.p0O9i8", kOld, true},
        {"Cockpits/Jet/stick/stick1.cfg.Gh5Jk6", kOld, false},  // the client's and the server's
        {"FMS/EXEC.x9Y8z7", kOld, false},
        {"Vantrel.ini.Kx7Lm2", kOld, false},
    });
}
