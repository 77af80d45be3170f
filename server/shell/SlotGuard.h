#pragma once

// What keeps one client slot from costing the server more than a cockpit
// client should: the fastest send interval a request may ask for, and when a
// peer that no longer listens gives its slot up.
//
// UDP tells nothing of a datagram that arrived, and a healthy client may say
// nothing for a long time (it answers a record only when it has commands), so
// silence never frees a slot. What does is the peer's own host refusing the
// records: that many refused sends with no word from the peer in between
// mean nobody listens there (the client ended, or the request came from an
// address that was never a cockpit).
class SlotGuard {
public:
    static constexpr int kMinIntervalMs = 20;
    static constexpr int kRefusalsToFree = 3;

    // The interval the slot sends at for a requested one. `announce` is set
    // when the request was raised and this slot has not said so before.
    int SendInterval(int requestedMs, bool* announce);

    // A peer was accepted, or a datagram came from the served peer.
    void HeardFromPeer() { refusals_ = 0; }
    // One send to the peer was refused. True when the slot is to be freed.
    bool Refused() { return ++refusals_ >= kRefusalsToFree; }
    int Refusals() const { return refusals_; }

private:
    int refusals_ = 0;
    bool raiseAnnounced_ = false;
};
