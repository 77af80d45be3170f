#include "common/keys/KeyNames.h"

#include "common/classic/Cp1252.h"

#include <QByteArray>
#include <cmath>

namespace {

const char* NamedKey(int v)
{
    switch (v) {
    case 1: return "LEFT MOUSE";
    case 2: return "RIGHT MOUSE";
    case 3: return "CANCEL";
    case 4: return "MIDDLE MOUSE";
    case 8: return "BACKSPACE";
    case 9: return "TAB";
    case 12: return "CLEAR";
    case 13: return "ENTER";
    case 16: return "SHIFT";
    case 17: return "CONTROL";
    case 18: return "ALT";
    case 19: return "PAUSE";
    case 20: return "CAPSLOCK";
    case 27: return "ESCAPE";
    case 32: return "SPACE";
    case 33: return "PAGE UP";
    case 34: return "PAGE DOWN";
    case 35: return "END";
    case 36: return "HOME";
    case 37: return "LEFT ARROW";
    case 38: return "UP ARROW";
    case 39: return "RIGHT ARROW";
    case 40: return "DOWN ARROW";
    case 41: return "SELECT";
    case 42: return "PRINT SCREEN";
    case 43: return "EXECUTE";
    case 44: return "SNAPSHOT";
    case 45: return "INSERT";
    case 46: return "DELETE";
    case 47: return "HELP";
    case 106: return "GREY *";
    case 107: return "GREY + ";  // the blank belongs to the name
    case 108: return "NUMPAD ENTER";
    case 109: return "GREY -";
    case 110: return "GREY . ";  // the blank belongs to the name
    case 111: return "GREY /";
    case 144: return "NUMLOCK";
    case 145: return "SCROLL LOCK";
    case 186: return ";";
    case 187: return "=";
    case 188: return ",";
    case 189: return "-";
    case 190: return ".";
    case 191: return "/";
    case 192: return "`";
    case 219: return "[";
    case 220: return "\\";
    case 221: return "]";
    case 222: return "'";
    default: return nullptr;
    }
}

const char* ShiftPrefix(int shiftState)
{
    switch (shiftState) {
    case 6:
    case 7: return "Ctrl-Alt-";
    case 5: return "Shft-Alt-";
    case 4: return "Alt-";
    case 3: return "Ctrl-Shft-";
    case 1: return "Shft-";
    case 2: return "Ctrl-";
    default: return "";
    }
}

}  // namespace

QString KeyName(int virtualKey, bool serverTable)
{
    if (virtualKey < 0 || virtualKey > 255)
        return {};
    if (const char* name = NamedKey(virtualKey))
        return QString::fromLatin1(name);
    if (virtualKey >= 96 && virtualKey <= 105)
        return QStringLiteral("NUMPAD %1").arg(virtualKey - 96);
    if (virtualKey >= 112 && virtualKey <= 127)
        return QStringLiteral("F%1").arg(virtualKey - 111);
    if (virtualKey == 223 && !serverTable)
        return QStringLiteral("ANY");
    // The character of that code in the ANSI code page, as Chr gives it.
    return FromCp1252(QByteArray(1, static_cast<char>(virtualKey)));
}

QString KeyCodeToText(int keyCode, bool serverTable)
{
    const long long thousands = static_cast<long long>(std::floor(keyCode / 1000.0));
    const long long virtualKey = keyCode - 1000 * thousands;  // 0..999
    return QString::fromLatin1(ShiftPrefix(static_cast<int>(thousands - 1))) +
           KeyName(static_cast<int>(virtualKey), serverTable);
}
