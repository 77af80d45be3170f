#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <span>

// How clsFSUIPC reaches the simulator: one blocking exchange of the request
// area at a time. Backends: the local socket to a simulator process
// (LocalSocketTransport) and the in-process fake of the tests (FakeTransport).
class ISimTransport {
public:
    enum class Status {
        Ok,        // answered; the answer word and the answered area are valid
        TimedOut,  // no answer within the time-out, the system reports no error
        Failed,    // the system reports an error (no simulator, connection lost)
        Busy,      // no answer yet, but the simulator end says it is there: its
                   // simulator keeps the request waiting (a stall, not an end)
        Ended      // the program is asked to end: the wait was given up
    };

    virtual ~ISimTransport() = default;
    // Looks for the simulator; the class of the window that answers
    // ("UIPCMAIN" for the interface module, "FS98MAIN" for the simulator
    // itself), or "" when nothing answers.
    virtual QString Connect() = 0;
    virtual void Disconnect() = 0;
    // Sends the request area (up to and including its end mark) and puts the
    // answered area back in place. On anything but Ok the area is unchanged.
    virtual Status Exchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs) = 0;
    // Hands one key code to the simulator.
    virtual Status SendKey(int32_t keyCode, uint32_t* answer, int timeoutMs) = 0;
    // After an Exchange or SendKey that timed out: waits up to timeoutMs
    // more for its answer. A transport that can only send again does so (the
    // default); one whose far end answers in order waits for the answer to
    // the send already made and asks meanwhile whether the end is there
    // (Busy: it is, and its simulator keeps the request waiting).
    virtual Status AwaitExchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs)
    {
        return Exchange(area, answer, timeoutMs);
    }
    virtual Status AwaitKey(int32_t keyCode, uint32_t* answer, int timeoutMs)
    {
        return SendKey(keyCode, answer, timeoutMs);
    }
    // Where the simulator is looked for, in words for a user who has to find
    // out why nothing answered; empty when there is nothing to say.
    virtual QString Where() const { return {}; }

    // Looked at through every wait of more than a moment: true gives the
    // wait up with Ended (a program asked to end does not wait a stalled
    // simulator out). A transport whose waits are short may ignore it.
    void SetEndAsked(std::function<bool()> asked) { endAsked_ = std::move(asked); }

protected:
    bool EndAsked() const { return endAsked_ && endAsked_(); }

private:
    std::function<bool()> endAsked_;
};
