#pragma once
#include <QLineEdit>
#include <functional>

class QKeyEvent;

// The read-only key box of the stick windows: while it has the focus it is
// light red and every key pressed (with Shift, Ctrl or Alt) is handed on as
// a key code, shift state x 1000 + virtual key code + 1000 (Shift 1, Ctrl 2,
// Alt 4). A modifier pressed alone is not a key.
class KeyCaptureBox : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyCaptureBox(QWidget* parent = nullptr);

    std::function<void(int keyCode)> captured;

    // The virtual key code of a Qt key, 0 when it has none.
    static int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);
    // The key code of a key press, 0 for a modifier alone or an unknown key.
    static int KeyCode(const QKeyEvent& event);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPalette normal_;
};
