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

void AttachServerWindow(IServerWindow* window) { Attached() = window; }

bool ApplyStatusText(int panel, const QString& text, std::array<QString, 2>& panels)
{
    if (text.trimmed().isEmpty())
        return false;
    panels.at(panel == 2 ? 1 : 0) = text;
    // Panel 2 tells what the server waits for or why a command failed: the
    // log keeps it too, so it says why the server ended.
    WriteLog(text);
    return true;
}
