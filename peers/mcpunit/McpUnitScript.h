#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// What the scripted MCP unit plays: one step a line, "<ms> send <text>"
// (the text and one NUL), "<ms> raw <bytes>" (the bytes as written, "\0"
// standing for a NUL, "\\" for a backslash) or "<ms> off" (the unit ends).
// Times count from the unit's start, or, after a line "after <message>",
// from the first time the unit receives that message (the steps below it
// are played only then). After a line "until <message>" the steps below it
// are left out once the unit has received that message (up to the next
// "after"). Blank lines and lines starting with "#" are skipped.
struct McpUnitStep {
    int atMs = 0;
    QByteArray after;  // the message the time counts from; empty: the start
    QByteArray until;  // the message that ends it; empty: none
    enum class Kind { Send, Raw, Off } kind = Kind::Send;
    QByteArray bytes;
};

namespace McpUnitScript {
// The steps in time order, those of each "after" in the script's order of
// them; false with "line <n>: <reason>" at the first bad line.
bool Parse(const QByteArray& text, QList<McpUnitStep>* steps, QString* error);
}  // namespace McpUnitScript
