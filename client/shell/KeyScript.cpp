#include "client/shell/KeyScript.h"
#include <Qt>
#include "client/commands/VirtualKeys.h"
#include "common/keys/KeyNames.h"

namespace {

namespace Vk = VirtualKeys::Vk;

constexpr int kLongestScriptMs = 24 * 3600 * 1000;

}  // namespace

int KeyScript::QtKey(int virtualKey)
{
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return virtualKey;
    if (virtualKey >= Vk::F1 && virtualKey <= Vk::F24)
        return Qt::Key_F1 + (virtualKey - Vk::F1);
    if (virtualKey >= Vk::Keypad0 && virtualKey <= Vk::Keypad9)
        return Qt::Key_0 + (virtualKey - Vk::Keypad0);
    switch (virtualKey) {
        case Vk::Backspace:
            return Qt::Key_Backspace;
        case Vk::Tab:
            return Qt::Key_Tab;
        case Vk::Return:
            return Qt::Key_Return;
        case Vk::Escape:
            return Qt::Key_Escape;
        case Vk::Space:
            return Qt::Key_Space;
        case Vk::PageUp:
            return Qt::Key_PageUp;
        case Vk::PageDown:
            return Qt::Key_PageDown;
        case Vk::End:
            return Qt::Key_End;
        case Vk::Home:
            return Qt::Key_Home;
        case Vk::Left:
            return Qt::Key_Left;
        case Vk::Up:
            return Qt::Key_Up;
        case Vk::Right:
            return Qt::Key_Right;
        case Vk::Down:
            return Qt::Key_Down;
        case Vk::Insert:
            return Qt::Key_Insert;
        case Vk::Delete:
            return Qt::Key_Delete;
        case Vk::KeypadMultiply:
            return Qt::Key_Asterisk;
        case Vk::KeypadAdd:
            return Qt::Key_Plus;
        case Vk::KeypadSubtract:
            return Qt::Key_Minus;
        case Vk::KeypadDecimal:
        case Vk::Period:
            return Qt::Key_Period;
        case Vk::KeypadDivide:
        case Vk::Slash:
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
