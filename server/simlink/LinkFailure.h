#pragma once
#include <QString>

namespace modMain {
// A failed exchange with the simulator: the status text (also logged), the
// clients are told that the server stops, and the program ends.
[[noreturn]] void EndOnLinkFailure(const QString& statusText);
}  // namespace modMain
