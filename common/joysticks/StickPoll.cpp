#include "common/joysticks/StickPoll.h"
#include <cmath>
#include "common/classic/NumberText.h"
#include "common/classic/Regional.h"
#include "common/commands/CommandTables.h"
#include "common/link/CommandItem.h"

namespace {

constexpr int kChordTable[16] = {0, 0, 1, 4, 2, 11, 8, 5, 3, 12, 9, 6, 14, 13, 10, 7};

int Whole(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// The analog slots read X, Y, the first slider and Rz.
constexpr JoystickState::Axis kSlotInput[4] = {JoystickState::X, JoystickState::Y, JoystickState::Slider0,
                                               JoystickState::Rz};

}  // namespace

int ChordButton(int pattern) { return pattern > 0 && pattern < 16 ? kChordTable[pattern] : 0; }

bool StickPoll::Push(int step)
{
    state_.StepHistory[0] = state_.StepHistory[1];
    state_.StepHistory[1] = step;
    return state_.StepHistory[0] != 0 && state_.StepHistory[0] == state_.StepHistory[1];
}

bool StickPoll::LocalAnalog(int c, StickHost& host)
{
    const int n = host.SubpanelCount();
    if (n <= 0)
        return false;
    int index = static_cast<int>(std::nearbyint((32767.0 - c) / 32767.0 * n - 0.5));
    // The bottom of the axis belongs to the last entry, whatever the count.
    index = std::clamp(index, 0, n - 1);
    if (index == state_.LastSubpanelIndex.value_or(0))
        return false;
    state_.LastSubpanelIndex = index;
    host.SelectSubpanel(index);
    return true;
}

void StickPoll::EncoderStep(int a, int b, const Encoder& e, StickHost& host)
{
    if (a == *e.phaseA && b == *e.phaseB)
        return;
    const int d = a == *e.phaseB ? 1 : -1;
    const int64_t now = host.TickMs();
    const int64_t dt = now - *e.lastTick;
    *e.lastTick = now;
    const bool server = program_ == StickProgram::Server;
    const float window = (server ? 10.0f : 8.0f) * host.PollPeriod();
    int factor = 1;
    if (window >= static_cast<float>(dt) && dt != 0) {
        factor = static_cast<int>(std::floor(e.acceleration * window / static_cast<float>(dt)));
        if (server && e.buttons)
            factor += 1;
    }
    auto send = [&](int f) {
        host.Append(QStringLiteral("E %1 %2 ").arg(e.code).arg(SingleText(static_cast<float>(f * d))));
    };
    if (d + *e.lastStep != 0) {
        send(factor);
        if (*e.lastStep == 0)
            *e.lastStep = d;
    } else if (static_cast<float>(dt) > window && Push(d)) {
        send(1);
        *e.lastStep = d;
    }
    *e.phaseA = a;
    *e.phaseB = b;
    *e.indicator = d == 1;
}

void StickPoll::PushButton(int index, int code, bool down, StickHost& host)
{
    // A held button sends once, on its press: a toggle held for a second
    // must not flip back and forth.
    const bool pressed = down && !state_.ButtonWasDown[static_cast<size_t>(index)];
    state_.ButtonWasDown[static_cast<size_t>(index)] = down;
    if (!pressed)
        return;
    int& latch = state_.ButtonLatch[static_cast<size_t>(index)];
    latch = latch == 0 ? 1 : 0;
    if (Commands::IsSwitchOfPushTable(code)) {
        host.Append(QStringLiteral("T %1 %2 ").arg(code).arg(latch));
    } else {
        const float value = host.ButtonValue(code, latch);
        host.Append(QStringLiteral("P %1 %2 ").arg(code).arg(SingleText(value)));
    }
    state_.ButtonIndicator[static_cast<size_t>(index)] = latch == 1;
}

void StickPoll::Poll(const StickSettings& s, const std::optional<JoystickState>& reading, StickHost& host,
                     int setupAxis)
{
    if (!reading) {
        if (!state_.Lost)
            host.StickLost(true);
        state_.Lost = true;
        return;
    }
    if (state_.Lost)
        host.StickLost(false);
    state_.Lost = false;
    const JoystickState& js = *reading;

    std::array<int, 32> btn{};
    for (size_t b = 0; b < btn.size(); ++b)
        btn[b] = js.buttons[b] >= 64 ? 1 : 0;  // 128 rounds to 1, 0 to 0
    const int buttonMode = s.ButtonMode();
    if (buttonMode == 1) {
        const int down = btn[0] + btn[1] + btn[2] + btn[3];
        if (down < 2) {
            for (size_t b = 4; b < 15; ++b)
                btn[b] = 0;
        } else {
            const int pattern = btn[0] + 2 * btn[1] + 4 * btn[2] + 8 * btn[3];
            btn[static_cast<size_t>(ChordButton(pattern))] = 1;
            btn[0] = btn[1] = btn[2] = btn[3] = 0;
        }
    }

    std::array<int, 4> v{};
    for (size_t k = 0; k < 4; ++k) {
        state_.RawAxis[k] = static_cast<int>(std::floor(js.axes[kSlotInput[k]] / 2.0));
        const AxisSetting& a = s.axes[k];
        if (a.Damping != 0) {
            state_.DampedAxis[k] = static_cast<int>(
                std::nearbyint(state_.DampedAxis[k] + (state_.RawAxis[k] - state_.DampedAxis[k]) * 0.25));
            v[k] = state_.DampedAxis[k];
        } else {
            v[k] = state_.RawAxis[k];
        }
        if (a.Invert != 0)
            v[k] = 32767 - v[k];
    }

    const bool server = program_ == StickProgram::Server;
    if (s.AxisEncoderMode()) {
        // The client reads a phase as 1 in the lower part of the travel, the
        // server in the upper; either way the first reading is only learnt.
        auto bit = [&](int value) { return server ? (value > 8192 ? 1 : 0) : (value <= 8192 ? 1 : 0); };
        if (!state_.AxisPhasesKnown) {
            for (size_t k = 0; k < 4; ++k)
                state_.AxisEncoderPhase[k] = bit(v[k]);
            state_.AxisPhasesKnown = true;
        }
        for (size_t first : {size_t{0}, size_t{2}}) {
            Encoder e{&state_.AxisEncoderPhase[first],  &state_.AxisEncoderPhase[first + 1],
                      &state_.AxisEncoderLastStep,      &state_.AxisEncoderLastTick,
                      Whole(s.axes[first].CommandCode), Whole(s.axes[first].Acceleration),
                      &state_.AxisIndicator[first],     false};
            EncoderStep(bit(v[first]), bit(v[first + 1]), e, host);
        }
    } else {
        for (size_t k = 0; k < 4; ++k) {
            const int curveSlot = setupAxis >= 0 && setupAxis < 4 ? setupAxis : static_cast<int>(k);
            const int c = s.axes[static_cast<size_t>(curveSlot)].Curve.Shaped(static_cast<float>(v[k]));
            if (std::abs(c - state_.LastSentAxis[k]) > Whole(s.axes[k].NullZone)) {
                const int code = Whole(s.axes[k].CommandCode);
                // Code 0 is the tables' "no code": the axis has no function.
                bool send = code != 0;
                if (code == 999 && !server)
                    send = LocalAnalog(c, host);
                if (send) {
                    const SimValue value =
                        StickConversion::AxisToSimValue(program_, code, static_cast<float>(c), host.Flaps());
                    // A code without a conversion has nothing to send; an
                    // item with an empty value would stop the reader of the
                    // whole reply there.
                    if (!value.IsEmpty())
                        host.Append(QStringLiteral("A %1 %2 ").arg(code).arg(value.Text()));
                }
                state_.LastSentAxis[k] = c;
            }
            state_.ShownAxis[k] = v[k];
        }
    }

    if (buttonMode == 1) {
        for (int b = 0; b < 15; ++b) {
            const int code =
                b < 4 ? s.buttons[static_cast<size_t>(b)].CommandCode : s.extraButtonCodes[static_cast<size_t>(b - 4)];
            PushButton(b, code, btn[static_cast<size_t>(b)] == 1, host);
        }
    } else if (buttonMode == 2) {
        if (!state_.ButtonPhasesKnown) {
            for (size_t k = 0; k < 4; ++k)
                state_.ButtonEncoderPhase[k] = btn[k];
            state_.ButtonPhasesKnown = true;
        }
        for (size_t first : {size_t{0}, size_t{2}}) {
            Encoder e{&state_.ButtonEncoderPhase[first], &state_.ButtonEncoderPhase[first + 1],
                      &state_.ButtonEncoderLastStep,     &state_.ButtonEncoderLastTick,
                      s.buttons[first].CommandCode,      s.buttons[first].Acceleration,
                      &state_.ButtonIndicator[first],    true};
            EncoderStep(btn[first], btn[first + 1], e, host);
        }
    } else if (buttonMode == 0) {
        for (size_t b = 0; b < 4; ++b) {
            const ButtonSetting& bs = s.buttons[b];
            if (bs.ButtonKind == ButtonSetting::Switch) {
                const int st = btn[b];
                state_.ButtonWasDown[b] = st == 1;
                if (st != state_.ButtonLatch[b]) {
                    if (bs.CommandCode == 999 && !server && st < host.SubpanelCount())
                        host.SelectSubpanel(st);
                    host.Append(Link::ToggleItem(static_cast<int16_t>(bs.CommandCode), static_cast<float>(st),
                                                 Regional::Current().Decimal));
                    state_.ButtonLatch[b] = st;
                }
            } else if (bs.ButtonKind == ButtonSetting::Push) {
                PushButton(static_cast<int>(b), bs.CommandCode, btn[b] == 1, host);
            }
            state_.ButtonIndicator[b] = state_.ButtonLatch[b] >= 1;
        }
    }
}
