#include "platform/dialogs/Dialogs.h"
#include <QCoreApplication>
#include "platform/dialogs/QtDialogs.h"

namespace {
std::unique_ptr<IDialogs>& Installed()
{
    static std::unique_ptr<IDialogs> dialogs;
    return dialogs;
}
}  // namespace

IDialogs& Dialogs()
{
    auto& d = Installed();
    if (!d)
        d = std::make_unique<QtDialogs>();
    return *d;
}

std::unique_ptr<IDialogs> SetDialogs(std::unique_ptr<IDialogs> dialogs)
{
    auto previous = std::move(Installed());
    Installed() = std::move(dialogs);
    return previous;
}

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title, QWidget* owner)
{
    MessageRequest request;
    request.text = text;
    request.title = title.isEmpty() ? QCoreApplication::applicationName() : title;
    request.buttons = buttons;
    request.icon = icon;
    return Dialogs().MessageBox(request, owner);
}
