#pragma once
#include <QString>
#include <QStringList>

// What the FMS reads of the panel window (the newest data record, the
// master's share) and the two things it asks of it: one key code handed to
// the panel's own key handling, and a one-line file in the master's FMS
// folder.
class IFmsPanel {
public:
    virtual ~IFmsPanel() = default;
    // The master's FMS folder, ending in a separator.
    virtual QString FMCShare() const = 0;
    // This PC is the FMS master: only it publishes EXEC and PROF and sets
    // the other cockpits' flag files.
    virtual bool IsMaster() const = 0;
    virtual float CurrentAlt() const = 0;  // feet
    virtual float CurrentOAT() const = 0;
    virtual float FuelOnBoard() const = 0;  // pounds
    virtual float GrossWeight() const = 0;  // pounds
    // Hours + minutes / 100 (14.35 is 14:35).
    virtual float GMT() const = 0;
    virtual int FlapIndex() const = 0;
    virtual int SimClockSeconds() const = 0;
    // The key of that code, as if pressed on the keyboard over the panel.
    virtual void PressKey(int keyCode) = 0;
    // Replaces the file of that name in the master's FMS folder; failures ignored.
    virtual void WriteMasterFile(const QString& name, const QString& value) = 0;
};

// Plain values for tests and for a client without a panel.
class FixedFmsPanel : public IFmsPanel {
public:
    QString share;
    bool master = true;
    float alt = 0, oat = 15, fuelOnBoard = 0, grossWeight = 0, gmt = 0;
    int flapIndex = 0, seconds = 0;
    QList<int> keysPressed;
    QStringList masterFiles;  // "name=value" per write

    QString FMCShare() const override { return share; }
    bool IsMaster() const override { return master; }
    float CurrentAlt() const override { return alt; }
    float CurrentOAT() const override { return oat; }
    float FuelOnBoard() const override { return fuelOnBoard; }
    float GrossWeight() const override { return grossWeight; }
    float GMT() const override { return gmt; }
    int FlapIndex() const override { return flapIndex; }
    int SimClockSeconds() const override { return seconds; }
    void PressKey(int keyCode) override { keysPressed.append(keyCode); }
    void WriteMasterFile(const QString& name, const QString& value) override
    {
        masterFiles.append(name + QLatin1Char('=') + value);
    }
};
