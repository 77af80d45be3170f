#pragma once
#include <QString>

#include "common/link/LinkResult.h"

namespace Link {

// The server's answer to a connection request:
// <version><digit>\<cockpit>\<engines>\<flap increment>\<decimal separator>.
// The client reads only the first character as the version and only the
// first character of the engine field as the count, so what it reads back
// can differ from what was written (see the writer and the reader).

struct ConfigurationReply {
    int SimulatorVersion = 0;
    QString Cockpit;
    int EngineCount = 0;
    int FlapIncrement = 0;
    QString DecimalSeparator;  // one character, or empty when the PC has none set
};

// A version of 10 or more (Prepar3D) would read as 1, X-Plane, so it goes
// out as 9 (newer than FSX) with its last digit after it; a version below 10
// is followed by "0".
QString WriteConfigurationReply(const ConfigurationReply& reply);

// The client's reading: the version is the first character, the engine count
// the first character of its field, the separator everything after the
// fourth backslash. Fewer than four backslashes: error 9; a version, engine
// count or flap increment that is not a number: error 13 (6 when it is too
// large for a 16-bit integer).
LinkResult<ConfigurationReply> ReadConfigurationReply(const QString& text);

}  // namespace Link
