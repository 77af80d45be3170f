// The server removes the temporaries of its own files at start, and no
// other program's.
#include "server/shell/ServerTemporaries.h"
#include "support/StaleTemporaryCases.h"
#include <gtest/gtest.h>

using stale_cases::kOld;

TEST(ServerTemporaries, TheServersOwnFilesAndNoOthers)
{
    stale_cases::Expect(ServerTemporaryFolders, {
        {"Kordex.ini.Kx7Lm2", kOld, true},
        {"Cockpits/Default/sound.txt.Kx7Lm2", kOld, true},
        {"Cockpits/Default/stick/stick1.cfg.Gh5Jk6", kOld, true},
        {"Cockpits/Default/sound.txt", kOld, false},
        {"FMS/EXEC.x9Y8z7", kOld, false},     // the client's
        {"Control.cfg.a1B2c3", kOld, false},  // the editor's
    });
}
