#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include "common/joysticks/AxisConversion.h"
#include "common/joysticks/StickSettings.h"
#include "platform/joystick/JoystickState.h"

// What a poll needs of the program around it.
class StickHost {
public:
    virtual ~StickHost() = default;
    virtual int64_t TickMs() = 0;
    // The polling interval as measured, in ms; 0 before the first measurement.
    virtual float PollPeriod() = 0;
    virtual FlapContext Flaps() = 0;
    // Takes one finished command item ("A 22 1 " and the like).
    virtual void Append(const QString& item) = 0;
    // The sub-panel list of code 999 (client only).
    virtual int SubpanelCount() { return 0; }
    virtual void SelectSubpanel(int /*index*/) {}
    // The value of a push item; the client swaps a radio's frequencies here.
    virtual float ButtonValue(int /*code*/, int latch) { return static_cast<float>(latch); }
    // A stick that could not be read (true) or can be read again (false).
    virtual void StickLost(bool /*lost*/) {}
};

// The memory of one stick from poll to poll, and what it shows.
struct StickPollState {
    std::array<int, 4> RawAxis{};
    std::array<int, 4> DampedAxis{};
    std::array<int, 4> LastSentAxis{};
    std::array<int, 15> ButtonLatch{};
    std::array<bool, 15> ButtonWasDown{};
    std::array<int, 4> AxisEncoderPhase{};
    std::array<int, 4> ButtonEncoderPhase{};
    bool AxisPhasesKnown = false;
    bool ButtonPhasesKnown = false;
    int AxisEncoderLastStep = 0;
    int ButtonEncoderLastStep = 0;
    int64_t AxisEncoderLastTick = 0;
    int64_t ButtonEncoderLastTick = 0;
    std::optional<int> LastSubpanelIndex;
    std::array<int, 2> StepHistory{};  // 0 = empty
    bool Lost = false;

    // Shown by the set-up windows: the axis values before the curve, and
    // the indicators (true = red).
    std::array<int, 4> ShownAxis{};
    std::array<bool, 4> AxisIndicator{};
    std::array<bool, 15> ButtonIndicator{};
};

// One stick's poll: reads the settings, shapes the axes, decodes buttons,
// chords and encoders, and hands each change to the host as an item.
class StickPoll {
public:
    explicit StickPoll(StickProgram program) : program_(program) {}

    // `state` is the device's reading, or nothing when it could not be read:
    // the stick then keeps its last reading and sends nothing until it is back.
    // `setupAxis` >= 0 shapes every axis with that axis's curve (the set-up
    // window is open on it).
    void Poll(const StickSettings& settings, const std::optional<JoystickState>& state, StickHost& host,
              int setupAxis = -1);

    // Offers a reversed step; true when it repeats the one offered before.
    bool Push(int step);
    // Sub-panel choice of code 999 from a curved axis value.
    bool LocalAnalog(int c, StickHost& host);

    const StickPollState& State() const { return state_; }

private:
    struct Encoder {
        int* phaseA;
        int* phaseB;
        int* lastStep;
        int64_t* lastTick;
        int code;
        int acceleration;
        bool* indicator;
        bool buttons;
    };
    void EncoderStep(int a, int b, const Encoder& e, StickHost& host);
    void PushButton(int index, int code, bool down, StickHost& host);

    StickProgram program_;
    StickPollState state_;
};

// The button that a chord of buttons 1..4 stands for (0-based), by the
// pattern b1 + 2 b2 + 4 b3 + 8 b4.
int ChordButton(int pattern);
