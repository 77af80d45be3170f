#pragma once
#include <functional>
#include "platform/dialogs/Dialogs.h"

// Passes every request on to another backend and hands the text of each
// message box to `log` first, so the program's log says what the user was
// told (and why a program ended after a box).
class LoggedDialogs : public IDialogs {
public:
    LoggedDialogs(std::unique_ptr<IDialogs> inner, std::function<void(const QString&)> log);

    // The log line of a box: "Message box (<title>): <text>", line breaks
    // shown as " / ".
    static QString LogLine(const MessageRequest& request);

    MsgResult MessageBox(const MessageRequest& request, QWidget* owner) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok,
                     QWidget* owner) override;
    QString OpenFile(const QString& title, const QString& folder, const QStringList& filters, QWidget* owner) override;
    bool PickColour(const QColor& initial, QColor* chosen, QWidget* owner) override;
    bool PickFont(const QFont& initial, QFont* chosen, QWidget* owner) override;
    bool OpenDocument(const QString& documentOrUrl) override;
    int ExecModal(QDialog* dialog) override;

private:
    std::unique_ptr<IDialogs> inner_;
    std::function<void(const QString&)> log_;
};

// Wraps the installed backend (the default one when none is installed yet).
void LogMessageBoxes(std::function<void(const QString&)> log);
