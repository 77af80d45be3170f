#pragma once
#include <QtGlobal>

// What keeps one client slot from costing the server more than a cockpit
// client should: the fastest send interval a request may ask for, and when a
// peer that no longer listens gives its slot up.
//
// UDP tells nothing of a datagram that arrived, and a healthy client may say
// nothing for a long time (it answers a record only when it has commands), so
// silence never frees a slot. What does is the peer's own host refusing the
// records: that many refused sends with no word from the peer in between
// mean nobody listens there (the client ended, or the request came from an
// address that was never a cockpit). A host that cannot be reached (the
// kernel gave up finding its neighbour: a cable out, a switch restarting) is
// no PC that ended: its slot is held for it however long the cut lasts.
class SlotGuard {
public:
    static constexpr int kMinIntervalMs = 20;
    static constexpr int kRefusalsToFree = 3;
    // Requests of the served peer answered within one second: a restarted
    // client asks once or twice; more is a flood, each answer of which costs
    // a read of the simulator and of the master's plan.
    static constexpr int kRequestsPerSecond = 2;

    // The interval the slot sends at for a requested one. `announce` is set
    // when the request was raised and this slot has not said so before.
    int SendInterval(int requestedMs, bool* announce);

    // A request is accepted at `nowMs`; `again` when it is the served peer's.
    // False when the served peer asks more often than it may.
    bool RequestAllowed(qint64 nowMs, bool again);

    // A peer was accepted, or a datagram came from the served peer.
    void HeardFromPeer()
    {
        refusals_ = 0;
        if (cut_)
            cutEnded_ = true;
        cut_ = false;
    }
    // The slot was freed or given to another peer: no cut is pending.
    void Forget()
    {
        refusals_ = 0;
        cut_ = false;
        cutEnded_ = false;
    }
    // The network said `error` (an errno) of one send to the peer. True when
    // the slot is to be freed: only a port refused counts towards it.
    // `cutStarts` is set when the peer cannot be reached and was not known
    // to be cut since it was last heard.
    bool Refused(int error, bool* cutStarts = nullptr);
    int Refusals() const { return refusals_; }
    bool Cut() const { return cut_; }
    // Heard from the peer after a cut: true once per cut.
    bool TakeCutEnded()
    {
        const bool ended = cutEnded_;
        cutEnded_ = false;
        return ended;
    }

private:
    int refusals_ = 0;
    bool cut_ = false;
    bool cutEnded_ = false;
    qint64 windowStart_ = 0;
    int inWindow_ = 0;
    bool raiseAnnounced_ = false;
};
