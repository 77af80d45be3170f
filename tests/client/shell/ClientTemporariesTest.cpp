// The client removes the temporaries of its own files at start, and no
// other program's.
#include "client/shell/ClientTemporaries.h"
#include "support/StaleTemporaryCases.h"
#include <gtest/gtest.h>

using stale_cases::kOld;

TEST(ClientTemporaries, TheClientsOwnFilesAndNoOthers)
{
    stale_cases::Expect(ClientTemporaryFolders, {
        {"FMS/db/temp.mdb.a1B2c3", kOld, true},
        {"FMS/db/zentavo.mdb.new", kOld, true},
        {"FMS/db/dbase.ini.Qw3rTy", kOld, true},
        {"FMS/db/Copyright/cycle_info.txt.Ab12Cd", kOld, true},
        {"FMS/EXEC.x9Y8z7", kOld, true},
        {"FMS/PROF.x9Y8z7", kOld, true},
        {"FMS/ND_PC2.AbC123", kOld, true},
        {"FMS/plan.cfg.Zz9Zz9", kOld, true},
        {"Vantrel.ini.Kx7Lm2", kOld, true},
        {"txt/keyconfig.txt.Kx7Lm2", kOld, true},
        {"Cockpits/Jet/panel1.ini.Gh5Jk6", kOld, true},
        {"Cockpits/Jet/stick/stick1.cfg.Gh5Jk6", kOld, true},
        {"Cockpits/Jet/gauges1/Asi.ini.p0O9i8", kOld, true},
        {"FMS/db/zentavo.mdb", kOld, false},
        {"FMS/notes.doc.a1B2c3", kOld, false},
        {"Control.cfg.a1B2c3", kOld, false},  // the editor's
        {"Cockpits/Jet/gauges1/deeper/Asi.ini.p0O9i8", kOld, false},
    });
}
