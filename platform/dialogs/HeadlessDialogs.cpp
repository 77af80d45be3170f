#include "platform/dialogs/HeadlessDialogs.h"
#include <QDialog>
#include <cstdio>

MsgResult HeadlessDialogs::MessageBox(const MessageRequest& request, QWidget* owner)
{
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace('\n', QStringLiteral(" / "));
    std::fprintf(stderr, "[%s] %s\n", qPrintable(request.title), qPrintable(text));
    return ScriptedDialogs::MessageBox(request, owner);
}

int HeadlessDialogs::ExecModal(QDialog* dialog)
{
    std::fprintf(stderr, "[%s] (window not shown)\n", qPrintable(dialog->windowTitle()));
    return ScriptedDialogs::ExecModal(dialog);
}
