#include "platform/dialogs/HeadlessDialogs.h"
#include <QDialog>
#include <QGuiApplication>

namespace {

const char* AnswerText(MsgResult answer)
{
    switch (answer) {
        case MsgResult::Ok:
            return "OK";
        case MsgResult::Cancel:
            return "Cancel";
        case MsgResult::Yes:
            return "Yes";
        case MsgResult::No:
            return "No";
    }
    return "";
}

}  // namespace

MsgResult HeadlessDialogs::MessageBox(const MessageRequest& request, QWidget* owner)
{
    QString text = request.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" / ")).replace('\n', QStringLiteral(" / "));
    const MsgResult answer = ScriptedDialogs::MessageBox(request, owner);
    std::fprintf(out_, "[%s] %s -> %s\n", qPrintable(request.title), qPrintable(text), AnswerText(answer));
    std::fflush(out_);
    return answer;
}

int HeadlessDialogs::ExecModal(QDialog* dialog)
{
    std::fprintf(out_, "[%s] (window not shown)\n", qPrintable(dialog->windowTitle()));
    std::fflush(out_);
    return ScriptedDialogs::ExecModal(dialog);
}

bool IsHeadless(const QString& platformName, const QByteArray& x11Display, const QByteArray& waylandDisplay)
{
    if (platformName == QLatin1String("offscreen") || platformName == QLatin1String("minimal"))
        return true;
    if (platformName == QLatin1String("xcb"))
        return x11Display.isEmpty();
    if (platformName.startsWith(QLatin1String("wayland")))
        return waylandDisplay.isEmpty();
    return x11Display.isEmpty() && waylandDisplay.isEmpty();
}

bool UseHeadlessDialogsWithoutDisplay()
{
    if (!IsHeadless(QGuiApplication::platformName(), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")))
        return false;
    SetDialogs(std::make_unique<HeadlessDialogs>());
    return true;
}
