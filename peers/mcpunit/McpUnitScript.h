#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// What the scripted MCP unit plays: one step a line, "<ms> send <text>"
// (the text and one NUL), "<ms> raw <bytes>" (the bytes as written, "\0"
// standing for a NUL, "\\" for a backslash) or "<ms> off" (the unit ends).
// Times count from the unit's start; blank lines and lines starting with "#"
// are skipped.
struct McpUnitStep {
    int atMs = 0;
    enum class Kind { Send, Raw, Off } kind = Kind::Send;
    QByteArray bytes;
};

namespace McpUnitScript {
// The steps in time order; false with "line <n>: <reason>" at the first bad line.
bool Parse(const QByteArray& text, QList<McpUnitStep>* steps, QString* error);
}  // namespace McpUnitScript
