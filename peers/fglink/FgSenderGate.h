#pragma once
#include <QString>
#include <optional>

// Which datagrams on the frame port are FlightGear's. The port takes
// datagrams from any local program; FlightGear's sender is the one that
// streams once its property server is connected, and only its frames are
// taken from then on. A lost FlightGear (its property server gone) forgets the
// sender, and the next FlightGear is learnt again. Before the property server
// answers the adapter is not up: frames only fill the image, the server waits.
class FgSenderGate {
public:
    struct Sender {
        QString address;
        quint16 port = 0;
        bool operator==(const Sender&) const = default;
    };
    enum class Verdict {
        Take,     // FlightGear's sender, or any sender while FlightGear is not connected
        Learnt,   // taken, and from now on FlightGear's sender
        Dropped,  // another sender's
    };

    // The property server answers / is gone.
    void Connected() { connected_ = true; }
    void Lost()
    {
        connected_ = false;
        sender_.reset();
    }
    Verdict Check(const Sender& from)
    {
        if (!connected_)
            return Verdict::Take;
        if (!sender_) {
            sender_ = from;
            return Verdict::Learnt;
        }
        return *sender_ == from ? Verdict::Take : Verdict::Dropped;
    }
    const std::optional<Sender>& Learnt() const { return sender_; }

private:
    bool connected_ = false;
    std::optional<Sender> sender_;
};
