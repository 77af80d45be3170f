#include "client/shell/ClientLink.h"
#include <algorithm>
#include <utility>
#include "common/link/CommandReply.h"
#include "common/link/ServerText.h"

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

Link::ServerText ClientLink::Arrived(const QString& text, int64_t nowMs)
{
    const Link::ServerText kind = Link::ClassifyServerText(text);
    unanswered_ = 0;
    repeatedReply_ = false;
    if (silenceTold_) {
        silenceTold_ = false;
        answerAfterSilence_ = true;
    }
    switch (kind) {
        case Link::ServerText::StopRequest:
            lostSinceReply_ = false;
            ++epoch_;
            // The server's next service starts with its configuration reply.
            configured_ = false;
            break;
        case Link::ServerText::ConfigurationReply: {
            const bool again = SameReplyAgain(text);
            const bool crossed = again && state_ == LinkState::Configured;
            // A cut healed: the server held the connection and answers the
            // call made during the cut, before or just behind its records,
            // with the set-up the panel was built for.
            const bool afterLoss = again && lostSinceReply_;
            // The same answer again to a call already answered: the server's
            // answer to a call that crossed ours, or to one made in our name.
            const bool sameCall = again && callAnswered_;
            repeatedReply_ = crossed || afterLoss || sameCall;
            if (!crossed)
                replyMs_ = nowMs;
            replyText_ = text;
            // Records flowing again stay taken as they come.
            if (!(repeatedReply_ && serverConnected_))
                state_ = LinkState::Configured;
            break;
        }
        case Link::ServerText::DataRecord:
            lastRecordMs_ = nowMs;
            recordSeen_ = true;
            serverConnected_ = true;
            state_ = LinkState::Connected;
            break;
    }
    return kind;
}

bool ClientLink::StopOrStart()
{
    // The next service answers the next call.
    lostSinceReply_ = false;
    callAnswered_ = false;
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
    lostSinceReply_ = false;
    callAnswered_ = false;
    serverConnected_ = false;
    state_ = LinkState::Calling;
}

bool ClientLink::CheckSilence(int64_t nowMs, int talkIntervalMs)
{
    const bool awaiting = !serverConnected_ && configured_ && state_ == LinkState::Configured;
    if (!serverConnected_ && !awaiting)
        return false;
    const int64_t allowed = std::max<int64_t>(kWatchPeriodMs, 2 * int64_t{talkIntervalMs});
    if (nowMs - (awaiting ? replyMs_ : lastRecordMs_) < allowed)
        return false;
    serverConnected_ = false;
    lostSinceReply_ = true;
    state_ = LinkState::Calling;
    return true;
}

bool ClientLink::RecordsStopped(int64_t nowMs, int talkIntervalMs) const
{
    const int64_t allowed = std::max<int64_t>(kWatchPeriodMs, 2 * int64_t{talkIntervalMs});
    return recordSeen_ && nowMs - lastRecordMs_ >= allowed;
}

QString ClientLink::ReplyAfterConfiguration(const QString& outgoing, int clientPort)
{
    return outgoing.isEmpty() ? Link::JoystickReplyPrefix(clientPort) : outgoing;
}

QString ClientLink::LostText() { return QStringLiteral("No data from Kordex, calling again"); }

bool ClientLink::Called()
{
    if (++unanswered_ < kUnansweredCalls || silenceTold_)
        return false;
    silenceTold_ = true;
    return true;
}

bool ClientLink::TakeAnswerAfterSilence()
{
    const bool take = answerAfterSilence_;
    answerAfterSilence_ = false;
    return take;
}

QString ClientLink::NoAnswerText(const QString& host, int port)
{
    return "no answer from " + host + ":" + QString::number(port);
}

QString ClientLink::AnswerText(const QString& host, int port)
{
    return "answer from " + host + ":" + QString::number(port);
}

void ClientLink::Configured()
{
    configured_ = true;
    callAnswered_ = true;
    lostSinceReply_ = false;
    refusalTold_ = false;
    firstRecordPending_ = true;
}

void ClientLink::ReplyHandled(int64_t nowMs)
{
    if (state_ == LinkState::Configured)
        replyMs_ = nowMs;
}

bool ClientLink::TakeFirstRecord() { return std::exchange(firstRecordPending_, false); }

QString ClientLink::FirstRecordText(const QString& host, int port)
{
    return "records from " + host + ":" + QString::number(port);
}

bool ClientLink::Takes(const QString& text, bool* tell)
{
    *tell = false;
    if (configured_ || Link::ClassifyServerText(text) != Link::ServerText::DataRecord)
        return true;
    if (!refusalTold_) {
        refusalTold_ = true;
        *tell = true;
    }
    return false;
}

QString ClientLink::RecordsRefusedText(const QString& host, int port)
{
    return "records from " + host + ":" + QString::number(port) +
           " before its answer to this PC's call are not taken; calling again";
}

bool ClientLink::Unasked(const QString& text, int64_t nowMs) const
{
    const bool reply = Link::ClassifyServerText(text) == Link::ServerText::ConfigurationReply;
    if (!reply && !Link::IsRefusal(text) && !Link::IsNote(text))
        return false;
    if (nowMs - lastCallMs_ > kWatchPeriodMs)
        return true;
    // One answer per call: once a reply answered it, only the same reply
    // again is taken (it changes nothing) until this PC calls again.
    return callAnswered_ && !(reply && SameReplyAgain(text));
}

bool ClientLink::AnswersCheck(const QString& text, int64_t nowMs)
{
    // Served, this PC calls no more: a check then is of another's call in
    // our name, made just after ours.
    // Once a reply answered our call, a check is of another's call too.
    if (Link::CheckDigits(text).isEmpty() || checkAnswered_ || callAnswered_ || serverConnected_ ||
        nowMs - lastCallMs_ > kWatchPeriodMs)
        return false;
    checkAnswered_ = true;
    return true;
}

bool ClientLink::RecordsTooSlow(int records, int talkIntervalMs)
{
    // Asked for fewer than 8 a period, a quarter is too few to tell.
    const int64_t asked = kWatchPeriodMs / std::max(1, talkIntervalMs);
    if (!serverConnected_ || records <= 0 || asked < 8 || int64_t{records} * 4 >= asked) {
        slowPeriods_ = 0;
        return false;
    }
    if (++slowPeriods_ < 2)
        return false;
    slowPeriods_ = 0;
    serverConnected_ = false;
    lostSinceReply_ = true;
    state_ = LinkState::Calling;
    return true;
}

void ClientLink::Moved()
{
    lostSinceReply_ = configured_;
    serverConnected_ = false;
    state_ = LinkState::Calling;
    lastCallMs_ = INT64_MIN / 2;
    callAnswered_ = false;
}

bool ClientLink::AddressGone(const QString& bound, const QStringList& own)
{
    return !bound.isEmpty() && !own.contains(bound);
}
