#pragma once
#include "common/joysticks/StickPoll.h"
#include "common/joysticks/StickSettings.h"
#include "platform/joystick/Joysticks.h"
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// Swaps a radio gauge's active and standby frequencies on the panel; the new
// active frequency, or nothing when the panel has no such gauge.
class StickRadios {
public:
    virtual ~StickRadios() = default;
    virtual std::optional<float> Swap(int gaugeIndex) = 0;
};

// The client's joysticks: one settings object, poll memory and timer per stick
// found, in slots 0..8 by stick number. Everything the sticks send is handed to
// `append`; a sub-panel chosen by a stick goes to `selectSubpanel` after the
// poll has ended.
class ClientSticks : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString& item)> append;
        std::function<int()> subpanelCount;
        std::function<void(int index)> selectSubpanel;
        std::function<float()> pollPeriod;
        std::function<FlapContext()> flaps;
        std::function<void(const QString& line)> log;
    };

    explicit ClientSticks(Hooks hooks, QObject* parent = nullptr);
    ~ClientSticks() override;

    // The devices to use; the SDL ones unless a test or the scripted stick
    // gives others. Not owned.
    void SetDevices(Joysticks* devices) { devices_ = devices; }
    Joysticks* Devices() const { return devices_; }
    void SetRadios(StickRadios* radios) { radios_ = radios; }

    // Opens the devices; NoDevices and Failed leave the sticks as they were.
    Joysticks::OpenResult OpenDevices(int* found);
    // Loads stick `n` from its file; an empty result means success, else
    // the reason (the stick then has no slot).
    QString Load(int n, const QString& cockpitDir);
    bool Has(int n) const;
    // Starts the timer of stick `n`; false when the slot is empty.
    bool Start(int n, int intervalMs);
    void StopAll();
    // One poll of stick `n`, as its timer does it.
    void PollStick(int n);

    StickSettings* Settings(int n);
    const StickPollState* PollState(int n) const;

    static constexpr int kSlots = 9;
    // Radio codes and the gauge each one swaps.
    static std::optional<int> RadioGauge(int code);

private:
    struct Unit;
    class Host;
    Hooks hooks_;
    std::unique_ptr<Joysticks> ownDevices_;
    Joysticks* devices_ = nullptr;
    StickRadios* radios_ = nullptr;
    std::array<std::unique_ptr<Unit>, kSlots> units_;
};
