#pragma once
#include "platform/dialogs/ScriptedDialogs.h"

// For runs without anyone at the screen: every box is written to standard
// error and answered with its default, so nothing waits for a click.
class HeadlessDialogs : public ScriptedDialogs {
public:
    MsgResult MessageBox(const MessageRequest& request, QWidget* owner) override;
    int ExecModal(QDialog* dialog) override;
};
