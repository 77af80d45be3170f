#include "platform/dialogs/ScriptedDialogs.h"
#include <QDialog>

MsgResult ScriptedDialogs::MessageBox(const MessageRequest& request, QWidget*)
{
    messages.push_back(request);
    if (whileOpen)
        whileOpen(request);
    if (!messageAnswers.empty()) {
        const MsgResult r = messageAnswers.front();
        messageAnswers.pop_front();
        return r;
    }
    return (request.buttons == MsgButtons::YesNo || request.buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes
                                                                                                : MsgResult::Ok;
}

QString ScriptedDialogs::InputBox(const QString& prompt, const QString&, const QString&, bool* ok, QWidget*)
{
    inputPrompts.push_back(prompt);
    if (inputAnswers.empty()) {
        if (ok)
            *ok = false;
        return {};
    }
    QString answer = inputAnswers.front();
    inputAnswers.pop_front();
    if (ok)
        *ok = true;
    return answer;
}

QString ScriptedDialogs::OpenFile(const QString&, const QString&, const QStringList& filters, QWidget*)
{
    lastFileFilters = filters;
    if (fileAnswers.empty())
        return {};
    QString answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

bool ScriptedDialogs::PickColour(const QColor&, QColor* chosen, QWidget*)
{
    if (colourAnswers.empty())
        return false;
    *chosen = colourAnswers.front();
    colourAnswers.pop_front();
    return true;
}

bool ScriptedDialogs::PickFont(const QFont&, QFont*, QWidget*) { return false; }

bool ScriptedDialogs::OpenDocument(const QString& documentOrUrl)
{
    openedDocuments.push_back(documentOrUrl);
    return documentOpens;
}

ScopedScriptedDialogs::ScopedScriptedDialogs()
{
    auto scripted = std::make_unique<ScriptedDialogs>();
    current_ = scripted.get();
    previous_ = SetDialogs(std::move(scripted));
}

ScopedScriptedDialogs::~ScopedScriptedDialogs() { SetDialogs(std::move(previous_)); }

int ScriptedDialogs::ExecModal(QDialog* dialog)
{
    modalWindows.push_back(dialog->windowTitle());
    if (whileModal)
        whileModal(dialog);
    if (modalAnswers.empty())
        return QDialog::Rejected;
    const int r = modalAnswers.front();
    modalAnswers.pop_front();
    return r;
}
