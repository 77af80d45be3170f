#include "client/shell/KeyScript.h"
#include <Qt>
#include "common/keys/KeyNames.h"

namespace {

constexpr int kLongestScriptMs = 24 * 3600 * 1000;

}  // namespace

int KeyScript::QtKey(int virtualKey)
{
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    if (virtualKey >= 112 && virtualKey <= 135)
        return Qt::Key_F1 + (virtualKey - 112);
    if (virtualKey >= 96 && virtualKey <= 105)
        return Qt::Key_0 + (virtualKey - 96);
    switch (virtualKey) {
        case 8:
            return Qt::Key_Backspace;
        case 9:
            return Qt::Key_Tab;
        case 13:
            return Qt::Key_Return;
        case 27:
            return Qt::Key_Escape;
        case 32:
            return Qt::Key_Space;
        case 33:
            return Qt::Key_PageUp;
        case 34:
            return Qt::Key_PageDown;
        case 35:
            return Qt::Key_End;
        case 36:
            return Qt::Key_Home;
        case 37:
            return Qt::Key_Left;
        case 38:
            return Qt::Key_Up;
        case 39:
            return Qt::Key_Right;
        case 40:
            return Qt::Key_Down;
        case 45:
            return Qt::Key_Insert;
        case 46:
            return Qt::Key_Delete;
        case 106:
            return Qt::Key_Asterisk;
        case 107:
            return Qt::Key_Plus;
        case 109:
            return Qt::Key_Minus;
        case 110:
        case 190:
            return Qt::Key_Period;
        case 111:
        case 191:
            return Qt::Key_Slash;
        default:
            return 0;
    }
}

bool KeyScript::Parse(const QByteArray& bytes, KeyScript* out, QStringList* errors)
{
    KeyScript script;
    bool good = true;
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        // "<ms> <key>": the key is the rest of the line, a code or a name
        // ("PAGE UP" has a blank of its own).
        const QByteArray simple = line.simplified();
        const qsizetype blank = simple.indexOf(' ');
        bool timeOk = false;
        const int at = blank > 0 ? simple.left(blank).toInt(&timeOk) : -1;
        const QString key = blank > 0 ? QString::fromLatin1(simple.mid(blank + 1)) : QString();
        bool number = false;
        int code = key.toInt(&number);
        if (!number && !key.isEmpty() && !key.front().isDigit())
            code = KeyCodeOfText(key);
        const int shift = code / 1000 - 1;
        QString error;
        if (!timeOk || at < 0 || at > kLongestScriptMs || key.isEmpty())
            error = QStringLiteral("\"<ms> <key>\" expected");
        else if (code < 1000 || shift > 7)
            error = QStringLiteral(
                        "\"%1\" is neither a key code (1000 x (shift state + 1) + virtual key) nor a key "
                        "name (A, F1, Ctrl-F1, Shft-F7, NUMPAD 5, DELETE)")
                        .arg(key);
        else if (QtKey(code - 1000 * (shift + 1)) == 0)
            error = QStringLiteral(
                        "\"%1\" (%2) cannot be pressed by a script: a letter, digit, F key, keypad key, "
                        "space, \".\", \"/\", ENTER, BACKSPACE, TAB, ESCAPE, DELETE, INSERT, HOME, END, "
                        "PAGE UP, PAGE DOWN or an arrow")
                        .arg(key, KeyCodeToText(code));
        if (!error.isEmpty()) {
            if (errors)
                errors->append(QStringLiteral("line %1: ").arg(i + 1) + error);
            good = false;
            continue;
        }
        script.steps.push_back({at, code});
    }
    if (good && out)
        *out = std::move(script);
    return good;
}
