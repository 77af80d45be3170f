#include "client/shell/KeyScript.h"
#include <Qt>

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
        case 32:
            return Qt::Key_Space;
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
        const QList<QByteArray> words = line.simplified().split(' ');
        bool timeOk = false, codeOk = false;
        const int at = words.size() == 2 ? words[0].toInt(&timeOk) : -1;
        const int code = words.size() == 2 ? words[1].toInt(&codeOk) : 0;
        const int shift = code / 1000 - 1;
        if (!timeOk || !codeOk || at < 0 || at > kLongestScriptMs || shift < 0 || shift > 7 ||
            QtKey(code - 1000 * (shift + 1)) == 0) {
            if (errors)
                errors->append(QStringLiteral("line %1: \"<ms> <key code>\" expected, a letter, digit, F or keypad key")
                                   .arg(i + 1));
            good = false;
            continue;
        }
        script.steps.push_back({at, code});
    }
    if (good && out)
        *out = std::move(script);
    return good;
}
