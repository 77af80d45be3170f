// The gauge editor removes the temporaries of its own files at start, and
// no other program's.
#include <gtest/gtest.h>
#include "editor/core/EditorTemporaries.h"
#include "support/StaleTemporaryCases.h"

using stale_cases::kOld;

TEST(EditorTemporaries, TheEditorsOwnFilesAndNoOthers)
{
    stale_cases::Expect(EditorTemporaryFolders, {
                                                    {"Control.cfg.kxsave-a1B2c3", kOld, true},
                                                    {"Cockpits/Jet/gauges1/Asi.ini.kxsave-p0O9i8", kOld, true},
                                                    {"Cockpits/Jet/stick/stick1.cfg.kxsave-Gh5Jk6", kOld,
                                                     false},  // the client's and the server's
                                                    {"FMS/EXEC.kxsave-x9Y8z7", kOld, false},
                                                    {"Vantrel.ini.kxsave-Kx7Lm2", kOld, false},
                                                    {"Control.cfg.backup", kOld, false},  // the user's own
                                                    {"Control.cfg.a1B2c3", kOld, false},
                                                });
}
