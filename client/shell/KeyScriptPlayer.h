#pragma once
#include <QObject>
#include "client/shell/KeyScript.h"

class QTimer;

// Plays a key script into the main window's panel window, each key as a key
// press and release event, so it takes the road a key of the keyboard takes.
class KeyScriptPlayer : public QObject {
    Q_OBJECT
public:
    explicit KeyScriptPlayer(KeyScript script, QObject* parent = nullptr);
    // The player waits on the event loop for a connected, shown panel.
    void Start();

private:
    // `pressedMs`: the moment the script presses the key.
    void Press(int keyCode, quint64 pressedMs);

    KeyScript script_;
    QTimer* wait_ = nullptr;
};
