#pragma once
#include <QString>
#include <QStringList>
#include <cstdint>
#include "common/link/ServerText.h"

// The client's end of the server link as a state machine, without sockets,
// timers or widgets: the main window tells it what arrived and what its
// timers and its Stop button did, and acts on its answers.
//
// - Connection requests go out while the server is not connected (no data
//   record since the last stop, loss or start).
// - A connected link that got no record for a whole watch period (5 s)
//   counts as lost, so a server that ended without saying so (killed,
//   crashed, power lost) is called again. A client that asked for records
//   further apart than half the period is given two of its intervals. The
//   window asks on every tick of its 2 s call timer and of the 5 s link watch,
//   so a loss is found 5 to 7 s after the last record.
// - A stop request wins over datagrams that arrived behind it: every datagram
//   is tagged with the epoch it arrived in, and a stop starts a new epoch.
// - Records are taken only once a configuration reply answered this run's
//   call: a slot still streaming to this PC from before its restart (or a
//   stop) would feed it the old set-up. Until then the calls go on.
// - An answered call is not made again while the records are awaited: the
//   panel build after a reply can outlast the call period on a busy PC, and
//   each further call would draw a reply that builds the panel again. A
//   reply that brings no record for a whole watch period counts as lost.
//   A reply that repeats the one taken before any record came, or before
//   this PC called again, answers a call that crossed it (or one made in
//   this PC's name): the same service, nothing to build again. A call is
//   answered once: another reply, a refusal or a note before the next call
//   is not taken. So does the
//   same reply after a loss found by the link watch (a cut: the server held
//   the connection, and the call made during the cut may reach it before or
//   just after its records reach this PC again); after a stop, the Stop
//   button or records out of step the reply is a new set-up.
enum class LinkState { Unbound, Calling, Configured, Connected, Stopped };

class ClientLink {
public:
    static constexpr int kWatchPeriodMs = 5000;
    static constexpr int kCallPeriodMs = 2000;

    LinkState State() const { return state_; }
    // Set by the first data record; cleared by the Stop button, a loss found
    // by the link watch, or a synchronisation error.
    bool ServerConnected() const { return serverConnected_; }
    bool ShouldCall() const { return !serverConnected_ && !(configured_ && state_ == LinkState::Configured); }

    // The socket was bound and the calls begin, or the bind failed.
    void Bound();
    void BindFailed();

    // A datagram of the server, already read as text: its kind, and the state
    // it leads to. A stop request ends the current epoch.
    // nowMs: the tick count when it arrived, the age of the newest record.
    Link::ServerText Arrived(const QString& text, int64_t nowMs);
    int64_t LastRecordMs() const { return lastRecordMs_; }
    uint64_t Epoch() const { return epoch_; }
    bool IsCurrent(uint64_t epoch) const { return epoch == epoch_; }

    // A configuration reply was read whole: records are taken from now on,
    // and it is the answer to the last call.
    void Configured();
    bool TakesRecords() const { return configured_; }
    // The window has handled the reply (its panel built): the watch period
    // for the first record counts from here.
    void ReplyHandled(int64_t nowMs);
    // True when the configuration reply that arrived last repeats the one
    // taken, with no record between them or for the same call of this PC,
    // or with a loss found by the link watch and no stop, Stop button or
    // records out of step since.
    bool RepeatedReply() const { return repeatedReply_; }
    // True for a text that is to be handled: anything but a data record that
    // came before the configuration reply. `tell` is set once per refusal
    // spell, for the window to say so.
    bool Takes(const QString& text, bool* tell);
    static QString RecordsRefusedText(const QString& host, int port);
    // True once, for the first record after a configuration reply: the
    // window logs FirstRecordText, so a log shows when the data began.
    bool TakeFirstRecord();
    static QString FirstRecordText(const QString& host, int port);

    // The PC's address the socket was bound to is gone (a new lease): the
    // socket was bound to the new one and the link calls from there, as
    // after a loss (the same answer is the same service).
    void Moved();
    // True when `bound` is none of the PC's addresses `own` any more.
    static bool AddressGone(const QString& bound, const QStringList& own);

    // The Stop/Start button: true when it stopped a connected link, false
    // when it started the calls.
    bool StopOrStart();
    // The panel found the records out of step: the link calls again.
    void SyncError();

    // True when the link was connected and now counts as lost: no record
    // since a whole watch period (or two talk intervals, the longer).
    bool CheckSilence(int64_t nowMs, int talkIntervalMs);
    // True when records came and none has for that same period, whatever
    // ended them (a lost link, a stop request, the user's Stop, a server
    // gone): the panel then says so.
    bool RecordsStopped(int64_t nowMs, int talkIntervalMs) const;

    // The joystick reply that follows every configuration reply: what the
    // sticks gathered, or the bare "p<digit>" when that is empty, never an
    // empty datagram.
    static QString ReplyAfterConfiguration(const QString& outgoing, int clientPort);

    // Said in status panel 1 and, after "Link watch: ", in the log.
    static QString LostText();

    // A connection request went out. True once, on the call that makes
    // kUnansweredCalls in a row without a datagram of the server: the window
    // then says NoAnswerText.
    static constexpr int kUnansweredCalls = 3;
    bool Called();
    // A connection request went out at nowMs.
    void CallMade(int64_t nowMs)
    {
        lastCallMs_ = nowMs;
        checkAnswered_ = false;
        callAnswered_ = false;
    }
    // True for the server's check of a call (Link::WriteCheck) that this PC
    // answers: one that came within a watch period of a call of this PC,
    // the first since that call, while no record has come since (a served
    // PC makes no call), and before a reply answered that call. A check
    // that answers no call of ours is
    // another sender's try to have a change of our slot taken in our name.
    bool AnswersCheck(const QString& text, int64_t nowMs);
    // True for a configuration reply, a refusal or a note that answers no call of
    // this PC (none went out in the last watch period, or a reply already
    // answered the last one): a sender that forged the server's address, or
    // the server's answer to calls forged in our name, would otherwise
    // rebuild the panel or put its text in the status bar. Such a text is
    // not handled. The reply taken for the call, arriving again, changes
    // nothing and is taken as the same service (RepeatedReply).
    bool Unasked(const QString& text, int64_t nowMs) const;
    // Records that come at under a quarter of the rate this PC asked for, two
    // watch periods running, are no service of its asking (another sender
    // set its slot's interval): true once, and the link calls again with its
    // own interval, as after a loss. `records`: those of the last period.
    bool RecordsTooSlow(int records, int talkIntervalMs);
    // True once, for the first datagram of the server after NoAnswerText was
    // said: the window then says AnswerText.
    bool TakeAnswerAfterSilence();
    static QString NoAnswerText(const QString& host, int port);
    static QString AnswerText(const QString& host, int port);

private:
    // The configuration reply taken, arriving again.
    bool SameReplyAgain(const QString& text) const { return configured_ && text == replyText_; }

    LinkState state_ = LinkState::Unbound;
    bool serverConnected_ = false;
    uint64_t epoch_ = 0;
    int64_t lastRecordMs_ = 0;
    bool recordSeen_ = false;
    int64_t replyMs_ = 0;
    QString replyText_;
    bool repeatedReply_ = false;
    bool lostSinceReply_ = false;  // the link watch found the link lost since the reply was taken
    int unanswered_ = 0;
    bool silenceTold_ = false;
    bool answerAfterSilence_ = false;
    bool configured_ = false;
    bool refusalTold_ = false;
    bool firstRecordPending_ = false;
    int64_t lastCallMs_ = INT64_MIN / 2;
    bool checkAnswered_ = false;
    bool callAnswered_ = false;  // a configuration reply read whole answered the last call
    int slowPeriods_ = 0;
};
