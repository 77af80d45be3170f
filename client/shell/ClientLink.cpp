#include "client/shell/ClientLink.h"
#include <algorithm>

void ClientLink::Bound()
{
    if (!serverConnected_)
        state_ = LinkState::Calling;
}

void ClientLink::BindFailed()
{
    serverConnected_ = false;
    state_ = LinkState::Unbound;
}

ServerText ClientLink::Arrived(const QString& text, int64_t nowMs)
{
    const ServerText kind = ClassifyServerText(text);
    switch (kind) {
    case ServerText::StopRequest:
        ++epoch_;
        break;
    case ServerText::ConfigurationReply:
        state_ = LinkState::Configured;
        break;
    case ServerText::DataRecord:
        lastRecordMs_ = nowMs;
        serverConnected_ = true;
        state_ = LinkState::Connected;
        break;
    }
    return kind;
}

bool ClientLink::StopOrStart()
{
    if (serverConnected_) {
        serverConnected_ = false;
        state_ = LinkState::Stopped;
        return true;
    }
    state_ = LinkState::Calling;
    return false;
}

void ClientLink::SyncError()
{
    serverConnected_ = false;
    state_ = LinkState::Calling;
}

bool ClientLink::CheckSilence(int64_t nowMs, int talkIntervalMs)
{
    if (!serverConnected_)
        return false;
    const int64_t allowed = std::max<int64_t>(kWatchPeriodMs, 2 * int64_t{talkIntervalMs});
    if (nowMs - lastRecordMs_ < allowed)
        return false;
    serverConnected_ = false;
    state_ = LinkState::Calling;
    return true;
}

QString ClientLink::ReplyAfterConfiguration(const QString& outgoing, int clientPort)
{
    return outgoing.isEmpty() ? StickReplyPrefix(clientPort) : outgoing;
}

QString ClientLink::LostText() { return QStringLiteral("No data from Kordex, calling again"); }
