#include "client/commands/VirtualKeys.h"
#include <QKeyEvent>
#include <unordered_map>

namespace {

const std::unordered_map<int, int>& MainKeys()
{
    static const std::unordered_map<int, int> keys = {
        {Qt::Key_Backspace, 8},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},
        {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Print, 44},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        // Punctuation of the main keyboard, shifted or not.
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190},
        {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
        // Shifted digits.
        {Qt::Key_ParenRight, '0'},
        {Qt::Key_Exclam, '1'},
        {Qt::Key_At, '2'},
        {Qt::Key_NumberSign, '3'},
        {Qt::Key_Dollar, '4'},
        {Qt::Key_Percent, '5'},
        {Qt::Key_AsciiCircum, '6'},
        {Qt::Key_Ampersand, '7'},
        {Qt::Key_Asterisk, '8'},
        {Qt::Key_ParenLeft, '9'},
    };
    return keys;
}

const std::unordered_map<int, int>& KeypadKeys()
{
    static const std::unordered_map<int, int> keys = {
        {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},   {Qt::Key_Enter, 13},    {Qt::Key_Minus, 109},
        {Qt::Key_Period, 110},   {Qt::Key_Comma, 110},  {Qt::Key_Slash, 111},   {Qt::Key_Insert, 96},
        {Qt::Key_End, 97},       {Qt::Key_Down, 98},    {Qt::Key_PageDown, 99}, {Qt::Key_Left, 100},
        {Qt::Key_Clear, 101},    {Qt::Key_Right, 102},  {Qt::Key_Home, 103},    {Qt::Key_Up, 104},
        {Qt::Key_PageUp, 105},   {Qt::Key_Delete, 110},
    };
    return keys;
}

}  // namespace

namespace VirtualKeys {

int VirtualKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        if (const auto it = KeypadKeys().find(key); it != KeypadKeys().end())
            return it->second;
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;  // the same codes as the letters and digits
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if (const auto it = MainKeys().find(key); it != MainKeys().end())
        return it->second;
    return 0;
}

int ShiftState(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers m = event.modifiers();
    int state = (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) | (m & Qt::AltModifier ? 4 : 0);
    // A modifier pressed alone holds itself, whatever the window system
    // reports for the press.
    switch (event.key()) {
        case Qt::Key_Shift:
            state |= 1;
            break;
        case Qt::Key_Control:
            state |= 2;
            break;
        case Qt::Key_Alt:
            state |= 4;
            break;
        default:
            break;
    }
    return state;
}

}  // namespace VirtualKeys
