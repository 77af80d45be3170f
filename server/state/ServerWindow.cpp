#include "server/state/ServerWindow.h"
#include "common/log/Log.h"

namespace {
IServerWindow*& Attached()
{
    static IServerWindow* window = nullptr;
    return window;
}
}  // namespace

IServerWindow& ServerWindow()
{
    static HeadlessServerWindow headless;
    return Attached() ? *Attached() : headless;
}

void AttachServerWindow(IServerWindow* window)
{
    Attached() = window;
}

bool ApplyStatusText(int panel, const QString& text, std::array<QString, 2>& panels)
{
    if (text.trimmed().isEmpty())
        return false;
    panels.at(panel == 2 ? 1 : 0) = text;
    if (panel != 2)
        WriteLog(text);
    return true;
}
