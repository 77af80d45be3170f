#include "client/shell/KeyScriptPlayer.h"
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>
#include "client/panel/frmPanel.h"
#include "client/shell/frmMainClient.h"
#include "client/state/ClientGlobals.h"
#include "common/log/Log.h"

KeyScriptPlayer::KeyScriptPlayer(KeyScript script, QObject* parent) : QObject(parent), script_(std::move(script)) {}

void KeyScriptPlayer::Start()
{
    wait_ = new QTimer(this);
    wait_->setInterval(50);
    connect(wait_, &QTimer::timeout, this, [this] {
        const frmMainClient* main = frmMainClient::Instance();
        if (!main || !main->Link().ServerConnected() || !main->Panel() || !main->Panel()->isVisible())
            return;
        wait_->stop();
        // Each key is pressed when the script says, however late the busy
        // window thread gets to it: a keyboard's keys carry the moment they
        // were pressed too. Precise timers: a coarse one may fire up to 5 %
        // early or late, so keys a few hundred ms apart seconds into the
        // script swapped places.
        const quint64 startMs = static_cast<quint64>(std::max<qint64>(TickCountMs(), 1));
        for (const KeyScript::Step& step : script_.steps)
            QTimer::singleShot(step.atMs, Qt::PreciseTimer, this,
                               [this, code = step.keyCode, at = startMs + step.atMs] { Press(code, at); });
    });
    wait_->start();
}

void KeyScriptPlayer::Press(int keyCode, quint64 pressedMs)
{
    frmMainClient* main = frmMainClient::Instance();
    frmPanel* panel = main ? main->Panel() : nullptr;
    if (!panel)
        return;
    const int shift = keyCode / 1000 - 1;
    const int virtualKey = keyCode - 1000 * (shift + 1);
    const int key = KeyScript::QtKey(virtualKey);
    Qt::KeyboardModifiers mods;
    if (KeyScript::OnKeypad(virtualKey))
        mods |= Qt::KeypadModifier;
    if (shift & 1)
        mods |= Qt::ShiftModifier;
    if (shift & 2)
        mods |= Qt::ControlModifier;
    if (shift & 4)
        mods |= Qt::AltModifier;
    WriteLog(QStringLiteral("Key script: key ") + QString::number(keyCode));
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    press.setTimestamp(pressedMs);
    release.setTimestamp(pressedMs);
    QApplication::sendEvent(panel, &press);
    QApplication::sendEvent(panel, &release);
}
