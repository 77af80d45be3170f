// Offsets.ini is read without a simulator link: the server's end on a link
// failure is never reached here, and would be a fault of the run if it were;
// nobody asks the fuzz run to end while it waits for a simulator.
#include <cstdlib>
#include "platform/app/TerminationSignals.h"
#include "server/simlink/LinkFailure.h"

[[noreturn]] void modMain::EndOnLinkFailure(const QString&) { std::abort(); }

int TerminationSignals::EndAsked() { return 0; }
