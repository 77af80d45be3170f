#pragma once
#include <QString>
#include <deque>
#include <utility>

// The command items of the panel waiting for the next data record. Each
// reply to a record carries "p " and the items in the order they were
// written, as many whole items as fit the server's datagram; the rest wait
// for the next record. The queue is bounded so a link that stays down cannot
// grow it: when it is full an analog item replaces the queued item of its
// own code (a knob's newest value is all that matters), any other item is
// refused.
class CommandQueue {
public:
    static constexpr int kCapacity = 64;
    // The server reads at most this many bytes of a datagram.
    static constexpr int kMaxReplyBytes = 2048;

    enum class Pushed { Queued, Replaced, Refused };

    // One item such as "P 170 0 " or "A 85 0,5 ".
    Pushed Push(const QString& item);
    // True once per run of refusals: the first refusal since the queue last
    // had room, so a full queue is told once and not on every press.
    bool TellRefusal() { return std::exchange(refusalToTell_, false); }

    bool IsEmpty() const { return items_.empty(); }
    int Size() const { return static_cast<int>(items_.size()); }
    // "p " and the queued items that fit `maxBytes`, taken from the queue;
    // "" when nothing waits.
    QString TakeReply(int maxBytes = kMaxReplyBytes);
    void Clear();

private:
    std::deque<QString> items_;
    bool refused_ = false;
    bool refusalToTell_ = false;
};
