// The server removes the temporaries of its own files at start, and no
// other program's.
#include <gtest/gtest.h>
#include "server/shell/ServerTemporaries.h"
#include "support/StaleTemporaryCases.h"

using stale_cases::kOld;

TEST(ServerTemporaries, TheServersOwnFilesAndNoOthers)
{
    stale_cases::Expect(ServerTemporaryFolders, {
                                                    {"Kordex.ini.kxsave-Kx7Lm2", kOld, true},
                                                    {"Cockpits/Default/sound.txt.kxsave-Kx7Lm2", kOld, true},
                                                    {"Cockpits/Default/stick/stick1.cfg.kxsave-Gh5Jk6", kOld, true},
                                                    {"Cockpits/Default/sound.txt", kOld, false},
                                                    {"FMS/EXEC.kxsave-x9Y8z7", kOld, false},     // the client's
                                                    {"Control.cfg.kxsave-a1B2c3", kOld, false},  // the editor's
                                                    {"Kordex.ini.backup", kOld, false},          // the user's own
                                                    {"Cockpits/Default/Control.cfg.backup", kOld, false},
                                                    {"Cockpits/Default/sound.txt.Kx7Lm2", kOld, false},
                                                });
}
