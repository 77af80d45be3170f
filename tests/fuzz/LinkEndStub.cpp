// Offsets.ini is read without a simulator link: the server's end on a link
// failure is never reached here, and would be a fault of the run if it were.
#include <cstdlib>
#include "server/simlink/LinkFailure.h"

[[noreturn]] void modMain::EndOnLinkFailure(const QString&) { std::abort(); }
