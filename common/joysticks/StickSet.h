#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include "common/joysticks/StickPoll.h"
#include "common/joysticks/StickSettings.h"
#include "platform/joystick/Joysticks.h"

class QTimer;

// The joysticks of a program: one settings object, poll memory and timer per
// stick found, in slots 0..8 by stick number. Everything the sticks send is
// handed to `append`; a sub-panel chosen by a stick goes to `selectSubpanel`
// after the poll has ended.
class StickSet : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const QString& item)> append;
        std::function<int()> subpanelCount;
        std::function<void(int index)> selectSubpanel;
        std::function<float()> pollPeriod;
        std::function<FlapContext()> flaps;
        std::function<void(const QString& line)> log;
        // The value of a push item; the latch when not given.
        std::function<float(int code, int latch)> buttonValue;
        // Runs after each poll of a stick (the server dispatches its items there).
        std::function<void()> afterPoll;
    };

    StickSet(StickProgram program, Hooks hooks, QObject* parent = nullptr);
    ~StickSet() override;

    // The devices to use; the SDL ones unless a test or the scripted stick
    // gives others. Not owned.
    void SetDevices(Joysticks* devices) { devices_ = devices; }
    Joysticks* Devices() const { return devices_; }

    // Opens the devices; NoDevices and Failed leave the sticks as they were.
    Joysticks::OpenResult OpenDevices(int* found);
    // Loads stick `n` from its file; an empty result means success, else
    // the reason (the stick then has no slot).
    QString Load(int n, const QString& cockpitDir);
    bool Has(int n) const;
    // Starts the timer of stick `n`; false when the slot is empty.
    bool Start(int n, int intervalMs);
    // Starts sticks 0..count-1 (at most the slots there are); the texts for
    // the ones that could not start, "Start sticks: stick <n> not loaded".
    QStringList StartAll(int count, int intervalMs);
    void StopAll();
    // One poll of stick `n`, as its timer does it.
    void PollStick(int n);

    StickSettings* Settings(int n);
    const StickPollState* PollState(int n) const;
    // While a set-up window is open on an axis, every axis of its stick is
    // shaped with that axis's curve; -1 gives each axis its own again.
    void SetSetupAxis(int n, int axis);

signals:
    // After each poll of stick `n`, for the windows that show its activity.
    void Polled(int n);
    // Stick `n`'s settings are gone (stopped or loaded anew); whatever
    // pointed at them must let go.
    void Released(int n);

public:
    static constexpr int kSlots = 9;

private:
    void Release(int n);
    struct Unit;
    class Host;
    StickProgram program_;
    Hooks hooks_;
    std::unique_ptr<Joysticks> ownDevices_;
    Joysticks* devices_ = nullptr;
    std::array<std::unique_ptr<Unit>, kSlots> units_;
};
