#pragma once
#include <optional>
#include <vector>
#include "common/simwire/LinkProtocol.h"
#include "server/simlink/SimTransport.h"

// The simulator over a local socket (a Unix domain socket). The name is a
// full socket path or a bare name in the temporary folder (the rule of the
// simulator end's listener). Every exchange blocks the calling thread; no
// event loop runs meanwhile. An exchange is one send of the whole frame and,
// as a rule, one receive of the whole answer: the socket is a blocking one
// whose send and receive time-outs are the exchange's (set again only when
// the time-out changes), so no poll or size query comes between. Only a peer
// of this same user is taken (checked by the socket's own credentials, as
// the hardware socket checks its peer).
class LocalSocketTransport : public ISimTransport {
public:
    explicit LocalSocketTransport(QString serverName);
    ~LocalSocketTransport() override;

    QString Connect() override;
    void Disconnect() override;
    Status Exchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs) override;
    Status SendKey(int32_t keyCode, uint32_t* answer, int timeoutMs) override;
    // The far end answers in order: the send that timed out is waited for,
    // not sent again (a second copy would only queue behind it), and the
    // end is greeted meanwhile. A simulator end greets at once while its
    // simulator keeps a request waiting: Busy, it is there.
    Status AwaitExchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs) override;
    Status AwaitKey(int32_t keyCode, uint32_t* answer, int timeoutMs) override;
    QString Where() const override;

    // The name used when nothing else is configured.
    static QString DefaultName();

private:
    Status RoundTrip(LinkFrame::Type type, std::span<const uint8_t> payload, std::vector<uint8_t>* reply,
                     int timeoutMs);
    // Waits for the answer to the send that timed out last, greeting the end
    // meanwhile; none when that send was of another type (or none): send again.
    std::optional<Status> AwaitPending(LinkFrame::Type type, std::vector<uint8_t>* reply, int timeoutMs);
    // Receives until the answer of `sequence` and `type` is in `reply`, or
    // `timeoutMs` on `clock` have gone. An answer to the greeting numbered
    // `greeting` (0: none asked) sets `*greeted`.
    Status Receive(uint32_t sequence, LinkFrame::Type type, std::vector<uint8_t>* reply, int timeoutMs,
                   uint32_t greeting = 0, bool* greeted = nullptr);
    Status Queue(LinkFrame::Type type, uint32_t sequence, std::span<const uint8_t> payload, int timeoutMs);
    Status TakeAnswer(std::span<uint8_t> area, uint32_t* answer, const std::vector<uint8_t>& reply);
    // Sends what is still unsent (the rest of a frame whose send timed out
    // goes first, so the stream stays whole) within `ms`.
    Status Flush(int ms);
    bool SetTimeout(int option, int ms, int* current);

    QString name_;
    int fd_ = -1;
    int sendTimeoutMs_ = -1;  // the socket's time-outs as last set
    int receiveTimeoutMs_ = -1;
    std::vector<uint8_t> unsent_;
    std::vector<uint8_t> incoming_;  // one receive's room: a whole answer frame
    LinkFrame::Reader reader_;
    uint32_t sequence_ = 0;
    // The send that timed out last, still to be answered (its number and type).
    uint32_t pendingSequence_ = 0;
    LinkFrame::Type pendingType_ = LinkFrame::Type::Hello;
    // What the last Connect met on the name, for Where.
    enum class Met {
        Nobody,       // no program listens there
        AnotherUser,  // another user's program, not used
        Silent,       // took the connection but never greeted
        Closed,       // closed the connection before it greeted
        Broken,       // sent bytes that are no link frame
        NoName,       // greeted with no window name
        Greeted       // greeted: the simulator end is there
    };
    Met met_ = Met::Nobody;
    QString greeting_;        // the window name it greeted with
    bool sawBroken_ = false;  // the last failed receive met bytes that are no frame
};
