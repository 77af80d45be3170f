#include "client/commands/CommandSender.h"
#include "client/state/CommandQueue.h"
#include "common/link/CommandItem.h"
#include "common/log/Log.h"

CommandSender::CommandSender(CommandQueue& queue, QChar decimalSeparator)
    : Log([](const QString& line) { WriteLog(line); }), queue_(queue), decimal_(decimalSeparator)
{
}

void CommandSender::ExecuteGlobalCodes(int16_t code)
{
    if (code > 0)
        Queue(Link::ButtonItem(code));
}

void CommandSender::ExecuteGlobalSwitchCodes(int16_t code, int16_t value)
{
    if (code > 0)
        Queue(Link::ToggleItem(code, value, decimal_));
}

void CommandSender::ExecuteAnalogCodes(int16_t code, float value)
{
    if (code > 0)
        Queue(Link::AnalogItem(code, value, decimal_));
}

void CommandSender::Queue(const QString& item)
{
    if (queue_.Push(item) == CommandQueue::Pushed::Refused && queue_.TellRefusal() && Log)
        Log(QStringLiteral("Panel commands: ") + QString::number(CommandQueue::kCapacity) +
            QStringLiteral(" items wait for the server, further items are dropped (") + item.trimmed() + ")");
}
