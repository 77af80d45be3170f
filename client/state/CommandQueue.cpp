#include "client/state/CommandQueue.h"
#include <utility>

namespace {

// "A 85 " of "A 85 0,5 ": the kind and the code, which name the control.
QString KindAndCode(const QString& item)
{
    const qsizetype first = item.indexOf(QLatin1Char(' '));
    if (first < 0)
        return item;
    const qsizetype second = item.indexOf(QLatin1Char(' '), first + 1);
    return second < 0 ? item : item.left(second + 1);
}

}  // namespace

CommandQueue::Pushed CommandQueue::Push(const QString& item)
{
    // An item that no reply could carry would block every item behind it.
    if (item.isEmpty() || item.size() > kMaxReplyBytes - 2)
        return Pushed::Refused;
    if (static_cast<int>(items_.size()) < kCapacity) {
        items_.push_back(item);
        refused_ = false;
        return Pushed::Queued;
    }
    if (item.startsWith(QLatin1String("A "))) {
        const QString control = KindAndCode(item);
        for (QString& queued : items_) {
            if (KindAndCode(queued) == control) {
                queued = item;
                return Pushed::Replaced;
            }
        }
    }
    if (!refused_)
        refusalToTell_ = true;
    refused_ = true;
    return Pushed::Refused;
}

QString CommandQueue::TakeReply(int maxBytes)
{
    if (items_.empty())
        return {};
    QString reply = QStringLiteral("p ");
    while (!items_.empty() && reply.size() + items_.front().size() <= maxBytes) {
        reply += items_.front();
        items_.pop_front();
    }
    return reply;
}

void CommandQueue::Clear()
{
    items_.clear();
    refused_ = false;
    refusalToTell_ = false;
}
