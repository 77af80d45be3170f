#pragma once
#include <QByteArray>
#include <QString>
#include <cstdio>

#include "platform/dialogs/ScriptedDialogs.h"

// For runs without anyone at the screen: every box is written to standard
// error (or the stream given) with the answer it got, its default, so nothing
// waits for a click.
class HeadlessDialogs : public ScriptedDialogs {
public:
    explicit HeadlessDialogs(std::FILE* out = stderr) : out_(out) {}
    MsgResult MessageBox(const MessageRequest& request, QWidget* owner) override;
    int ExecModal(QDialog* dialog) override;

private:
    std::FILE* out_;
};

// True when nobody can answer a window: the offscreen or minimal platform,
// or no X11 or Wayland display to show one on.
bool IsHeadless(const QString& platformName, const QByteArray& x11Display, const QByteArray& waylandDisplay);

// For a program's main, once its QApplication exists: installs
// HeadlessDialogs when this run is headless (as IsHeadless tells from the
// running platform and the environment). True when it did.
bool UseHeadlessDialogsWithoutDisplay();
