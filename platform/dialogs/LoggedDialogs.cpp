#include "platform/dialogs/LoggedDialogs.h"

LoggedDialogs::LoggedDialogs(std::unique_ptr<IDialogs> inner, std::function<void(const QString&)> log)
    : inner_(std::move(inner)), log_(std::move(log))
{
}

QString LoggedDialogs::LogLine(const MessageRequest& request)
{
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace(QLatin1Char('\n'), QStringLiteral(" / "));
    text.replace(QLatin1Char('\r'), QStringLiteral(" / "));
    return "Message box (" + request.title + "): " + text;
}

MsgResult LoggedDialogs::MessageBox(const MessageRequest& request, QWidget* owner)
{
    if (log_)
        log_(LogLine(request));
    return inner_->MessageBox(request, owner);
}

QString LoggedDialogs::InputBox(const QString& prompt, const QString& title, const QString& defaultText, bool* ok,
                                QWidget* owner)
{
    return inner_->InputBox(prompt, title, defaultText, ok, owner);
}

QString LoggedDialogs::OpenFile(const QString& title, const QString& folder, const QStringList& filters, QWidget* owner)
{
    return inner_->OpenFile(title, folder, filters, owner);
}

bool LoggedDialogs::PickColour(const QColor& initial, QColor* chosen, QWidget* owner)
{
    return inner_->PickColour(initial, chosen, owner);
}

bool LoggedDialogs::PickFont(const QFont& initial, QFont* chosen, QWidget* owner)
{
    return inner_->PickFont(initial, chosen, owner);
}

bool LoggedDialogs::OpenDocument(const QString& documentOrUrl) { return inner_->OpenDocument(documentOrUrl); }

int LoggedDialogs::ExecModal(QDialog* dialog) { return inner_->ExecModal(dialog); }

void LogMessageBoxes(std::function<void(const QString&)> log)
{
    Dialogs();  // makes the default backend when none is installed
    std::unique_ptr<IDialogs> inner = SetDialogs(nullptr);
    SetDialogs(std::make_unique<LoggedDialogs>(std::move(inner), std::move(log)));
}
