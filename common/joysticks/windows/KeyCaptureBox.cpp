#include "common/joysticks/windows/KeyCaptureBox.h"

#include <QKeyEvent>
#include <array>
#include <utility>

KeyCaptureBox::KeyCaptureBox(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    setToolTip(QStringLiteral("Click here and press key combination"));
    normal_ = palette();
}

int KeyCaptureBox::VirtualKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + key - Qt::Key_0;
        switch (key) {
            case Qt::Key_Asterisk:
                return 106;
            case Qt::Key_Plus:
                return 107;
            case Qt::Key_Minus:
                return 109;
            case Qt::Key_Period:
                return 110;
            case Qt::Key_Slash:
                return 111;
            default:
                break;
        }
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return key;  // 65..90, as the virtual key codes
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + key - Qt::Key_F1;
    // Shifted digits and punctuation of a US keyboard give their own Qt
    // keys; the virtual key is the unshifted one.
    static const std::array<std::pair<int, int>, 52> kTable{{
        {Qt::Key_Backspace, 8},      {Qt::Key_Tab, 9},          {Qt::Key_Backtab, 9},      {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},         {Qt::Key_Pause, 19},       {Qt::Key_CapsLock, 20},    {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},         {Qt::Key_PageUp, 33},      {Qt::Key_PageDown, 34},    {Qt::Key_End, 35},
        {Qt::Key_Home, 36},          {Qt::Key_Left, 37},        {Qt::Key_Up, 38},          {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},          {Qt::Key_Print, 44},       {Qt::Key_Insert, 45},      {Qt::Key_Delete, 46},
        {Qt::Key_NumLock, 144},      {Qt::Key_ScrollLock, 145}, {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},        {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},        {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},     {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},        {Qt::Key_Question, 191},   {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},  {Qt::Key_BraceLeft, 219},  {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222}, {Qt::Key_QuoteDbl, 222},
        {Qt::Key_Exclam, 49},        {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},
        {Qt::Key_Percent, 53},       {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},   {Qt::Key_ParenLeft, 57},
    }};
    for (const auto& [qt, vk] : kTable)
        if (qt == key)
            return vk;
    if (key == Qt::Key_ParenRight)
        return 48;
    return 0;
}

int KeyCaptureBox::KeyCode(const QKeyEvent& event)
{
    const int vk = VirtualKey(event.key(), event.modifiers());
    if (vk == 0)
        return 0;
    int shift = 0;
    if (event.modifiers() & Qt::ShiftModifier)
        shift |= 1;
    if (event.modifiers() & Qt::ControlModifier)
        shift |= 2;
    if (event.modifiers() & Qt::AltModifier)
        shift |= 4;
    return shift * 1000 + vk + 1000;
}

void KeyCaptureBox::focusInEvent(QFocusEvent* event)
{
    QPalette red = normal_;
    red.setColor(QPalette::Base, QColor(255, 192, 192));
    setPalette(red);
    QLineEdit::focusInEvent(event);
}

void KeyCaptureBox::focusOutEvent(QFocusEvent* event)
{
    setPalette(normal_);
    QLineEdit::focusOutEvent(event);
}

void KeyCaptureBox::keyPressEvent(QKeyEvent* event)
{
    const int code = KeyCode(*event);
    if (code == 0 || !hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();
    if (captured)
        captured(code);
}
