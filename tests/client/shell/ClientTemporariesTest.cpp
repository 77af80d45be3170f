// The client removes the temporaries of its own files at start, and no
// other program's.
#include <gtest/gtest.h>
#include "client/shell/ClientTemporaries.h"
#include "support/StaleTemporaryCases.h"

using stale_cases::kOld;

TEST(ClientTemporaries, TheClientsOwnFilesAndNoOthers)
{
    stale_cases::Expect(ClientTemporaryFolders, {
                                                    {"FMS/db/temp.mdb.kxsave-a1B2c3", kOld, true},
                                                    {"FMS/db/zentavo.mdb.new", kOld, true},
                                                    {"FMS/db/dbase.ini.kxsave-Qw3rTy", kOld, true},
                                                    {"FMS/db/Copyright/cycle_info.txt.kxsave-Ab12Cd", kOld, true},
                                                    {"FMS/EXEC.kxsave-x9Y8z7", kOld, true},
                                                    {"FMS/PROF.kxsave-x9Y8z7", kOld, true},
                                                    {"FMS/ND_PC2.kxsave-AbC123", kOld, true},
                                                    {"FMS/plan.cfg.kxsave-Zz9Zz9", kOld, true},
                                                    {"Vantrel.ini.kxsave-Kx7Lm2", kOld, true},
                                                    {"txt/keyconfig.txt.kxsave-Kx7Lm2", kOld, true},
                                                    {"Cockpits/Jet/panel1.ini.kxsave-Gh5Jk6", kOld, true},
                                                    {"Cockpits/Jet/stick/stick1.cfg.kxsave-Gh5Jk6", kOld, true},
                                                    {"Cockpits/Jet/gauges1/Asi.ini.kxsave-p0O9i8", kOld, true},
                                                    {"FMS/db/zentavo.mdb", kOld, false},
                                                    {"FMS/notes.doc.kxsave-a1B2c3", kOld, false},
                                                    {"Control.cfg.kxsave-a1B2c3", kOld, false},  // the editor's
                                                    {"Cockpits/Jet/gauges1/deeper/Asi.ini.kxsave-p0O9i8", kOld, false},
                                                    // The user's own files, a name and a dot and six letters or digits
                                                    // but without our saves' mark: kept.
                                                    {"Vantrel.ini.backup", kOld, false},
                                                    {"Vantrel.ini.before", kOld, false},
                                                    {"FMS/PROF.backup", kOld, false},
                                                    {"txt/log.txt.backup", kOld, false},
                                                    {"FMS/db/temp.mdb.a1B2c3", kOld, false},
                                                    {"Cockpits/Jet/panel1.ini.backup", kOld, false},
                                                });
}
