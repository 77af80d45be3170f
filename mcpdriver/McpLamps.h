#pragma once
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

class McpCalls;

// Lights the MCP unit's lamps from the client's three autopilot flag words
// and keeps the unit's speed window at an IAS/Mach changeover. A lamp
// message goes out only when a lamp's state changes; the radio pass keeps the
// last frequencies for the diagnostic text only. Failed calls throw: the
// driver cannot go on without the client.
class McpLamps {
public:
    // `send` writes one message text (its NUL is added by the writer);
    // `show` puts a diagnostic line on the hidden window.
    McpLamps(McpCalls& calls, std::function<void(const QByteArray&)> send, std::function<void(const QString&)> show);

    // One 500 ms tick: the lamp pass, and the radio pass on every third tick
    // from the fourth.
    void Tick();
    // Forgets what the unit shows, so the next lamp pass sends every lamp
    // and the speed window (a unit plugged in again shows nothing).
    void Forget();
    void UpdateLamps();
    void UpdateRadios();

    int16_t ApMasterState() const { return apMasterState_; }
    int16_t LampState(int lamp) const;
    float LastIasSent() const { return lastIasSent_; }

    // "L" + state digit + three-digit lamp number; for the mode lamps 0 means
    // on, for the IAS/Mach lamp 155 1 means Mach.
    static QByteArray LampMessage(int lamp, int bit);
    // "V02" and the Mach number as ".78"; "V02" and the speed as "250".
    static QByteArray MachWindow(float mach);
    static QByteArray SpeedWindow(int32_t knots);

private:
    void Lamp(int lamp, int bit);
    void SpeedWindowStep(int bit);

    McpCalls& calls_;
    std::function<void(const QByteArray&)> send_;
    std::function<void(const QString&)> show_;
    std::array<int16_t, 160> lampState_{};
    int16_t autothrottleState_ = 0;
    int16_t apMasterState_ = 0;
    float lastIasSent_ = 0;
    int radioTickCounter_ = 0;
    std::array<float, 7> lastRadio_{};
};
