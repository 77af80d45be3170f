#pragma once
#include <QString>

namespace modPing {
// Checks the server host: true, with its address, when the name resolves.
bool CheckHost(const QString& host, QString* address);
}  // namespace modPing
