#pragma once
#include <QString>
#include <cstdint>
#include "common/commands/CommandCodes.h"

// Command items as a client writes them, "<kind> <code> <value> ", each word
// followed by one blank, the code given by its name:
// Item::Push(ButtonCode::McpLevelChange) is "P 167 0 ". The value is the
// text the item carries, so a test states it in the separator it means.
namespace Item {

inline QString Of(char kind, int code, const QString& value)
{
    return QStringLiteral("%1 %2 %3 ").arg(QLatin1Char(kind)).arg(code).arg(value);
}

// A push button: "P <code> <value> ", value 0 as clients send it.
inline QString Push(int code, const QString& value = QStringLiteral("0")) { return Of('P', code, value); }
// A switch: "T <code> <value> ".
inline QString Switch(int code, const QString& value) { return Of('T', code, value); }
// An analog value: "A <code> <value> ".
inline QString Analog(int code, const QString& value) { return Of('A', code, value); }
// Encoder steps: "E <code> <steps> ".
inline QString Encoder(int code, const QString& steps) { return Of('E', code, steps); }

}  // namespace Item
