#pragma once
#include <functional>
#include <memory>
#include <vector>
#include "common/simwire/OffsetImage.h"
#include "server/simlink/SimTransport.h"

// An in-process simulator for tests: the same OffsetImage as the stand-in
// simulator, with its write and key logs, and switches that make the link
// misbehave on purpose.
struct FakeSimulator {
    OffsetImage image;
    QString windowClass = QStringLiteral("UIPCMAIN");  // "" = no simulator to be found
    std::vector<OffsetImage::Write> writes;
    std::vector<int32_t> keys;
    int exchanges = 0;              // exchanges answered, version passes included
    std::vector<uint8_t> lastArea;  // the last area sent, as it arrived
    int failSends = 0;              // the next n sends fail with `failStatus`
    ISimTransport::Status failStatus = ISimTransport::Status::TimedOut;
    int busyFirst = 0;        // the first n of those say Busy instead: there, but slow
    bool gone = false;        // every send fails as after the simulator's end
    uint32_t answerWord = 1;  // answer given to a valid area (anything but 1 is bad data)
    // Runs before every answered exchange (scripted changes).
    std::function<void(FakeSimulator&)> beforeExchange;

    FakeSimulator();
    // Sets the two version words the server reads at open: interface version
    // and 0xFADE0000 + simulator number.
    void Identify(uint32_t interfaceVersion, uint16_t simulatorNumber, bool xPlane = false);
    // Writes logged since the last call, then forgets them.
    std::vector<OffsetImage::Write> TakeWrites();
};

class FakeTransport : public ISimTransport {
public:
    explicit FakeTransport(std::shared_ptr<FakeSimulator> sim) : sim_(std::move(sim)) {}
    QString Connect() override;
    void Disconnect() override {}
    Status Exchange(std::span<uint8_t> area, uint32_t* answer, int timeoutMs) override;
    Status SendKey(int32_t keyCode, uint32_t* answer, int timeoutMs) override;

private:
    Status Failure();
    std::shared_ptr<FakeSimulator> sim_;
};
