#pragma once
#include <QString>
#include <QStringList>

class clsFSUIPC;
class clsAutoP;

// Offsets.ini: where the server reads the autopilot heading and where the
// lamp writer puts the MCP lamps and the CDU EXEC light. Read at every
// connection, never written. Offsets are hexadecimal digits without prefix,
// read as written ("07CC" and "7CC" are both 0x07CC); the factor uses "." as
// decimal point. A key that is missing, empty or not a number leaves its
// value as it was; so does an offset whose read (the heading's 16 bytes) or
// write (a lamp's byte) would not end within the simulator's offsets
// 0000..FFFF. The bad ones are named in `problems`, with their line.
void ReadOffsetsIni(const QString& path, clsFSUIPC& link, clsAutoP& lamps, QStringList* problems = nullptr);

// The hexadecimal reading of one value; false for an empty or bad text.
bool ParseHexOffset(const QString& text, int32_t* value);
