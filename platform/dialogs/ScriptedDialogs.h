#pragma once
#include <deque>
#include <functional>
#include <vector>
#include "platform/dialogs/Dialogs.h"

// Test backend: records every request and answers from queues of scripted
// answers; with no scripted answer a box answers its default (Ok, or Yes for
// Yes/No boxes), an input box Cancel, a file dialog "", colour and font Cancel.
class ScriptedDialogs : public IDialogs {
public:
    std::vector<MessageRequest> messages;
    std::vector<QString> inputPrompts;
    std::vector<QString> openedDocuments;
    std::deque<MsgResult> messageAnswers;
    std::deque<QString> inputAnswers;  // each answer is an OK with that text
    std::deque<QString> fileAnswers;
    std::deque<QColor> colourAnswers;
    QStringList lastFileFilters;
    std::vector<QString> modalWindows;
    std::deque<int> modalAnswers;
    bool documentOpens = true;
    // Runs while a message box is "open", before it is answered: what the
    // event loop of a real modal box would run meanwhile.
    std::function<void(const MessageRequest&)> whileOpen;
    // Runs while a modal window is "open", before it is answered: what the
    // user does in it meanwhile.
    std::function<void(QDialog*)> whileModal;

    MsgResult MessageBox(const MessageRequest& request, QWidget* owner) override;
    QString InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok,
                     QWidget* owner) override;
    QString OpenFile(const QString& title, const QString& folder, const QStringList& filters, QWidget* owner) override;
    bool PickColour(const QColor& initial, QColor* chosen, QWidget* owner) override;
    bool PickFont(const QFont& initial, QFont* chosen, QWidget* owner) override;
    bool OpenDocument(const QString& documentOrUrl) override;
    // Records the window's title and answers the next scripted result (default: rejected).
    int ExecModal(QDialog* dialog) override;
};

// Installs a ScriptedDialogs for the lifetime of the object (tests).
class ScopedScriptedDialogs {
public:
    ScopedScriptedDialogs();
    ~ScopedScriptedDialogs();
    ScriptedDialogs& operator*() { return *current_; }
    ScriptedDialogs* operator->() { return current_; }

private:
    ScriptedDialogs* current_;
    std::unique_ptr<IDialogs> previous_;
};
