#pragma once
#include <QString>
#include <array>

// What the simulator link asks of the server's main window. frmMainClient
// attaches itself while it exists; without it (tests, the start before the
// window) a headless stand-in keeps the same state, so the link's texts
// still reach the log.
class IServerWindow {
public:
    enum Tank { LeftAux = 0, LeftMain = 1, RightAux = 2, RightMain = 3 };

    virtual ~IServerWindow() = default;
    // A text that is empty or blank after trimming changes nothing; any
    // other text is also appended to the log.
    virtual void SetStatusText(int panel, const QString& text) = 0;
    virtual QString StatusText(int panel) const = 0;
    // Shows a text without logging it (texts that arrive from clients).
    virtual void ShowStatusText(int panel, const QString& text) = 0;
    // The FMS master PC's name.
    virtual QString FmcName() const = 0;
    virtual void FmcName(const QString& name) = 0;
    // Brings the "Enable joysticks " box in line with the joystick setting.
    virtual void SetChkStickValue() = 0;
    // The tick of "&Write MCP offsets".
    virtual bool WriteMcpOffsets() const = 0;
    virtual void ShowFlapBox() = 0;
    virtual bool FlapBoxVisible() const = 0;
    virtual void SetFuelSelectorTexts(const QString& left, const QString& right) = 0;
    virtual void SetTankBox(Tank tank, const QString& text, const QString& tip) = 0;
    virtual QString TankBoxText(Tank tank) const = 0;
    virtual QString TankBoxTip(Tank tank) const = 0;
    // Window timer 0 (the 60 ms data cycle) and 1 (the 400 ms guidance).
    virtual void StartTimer(int id, int intervalMs) = 0;
    virtual void KillTimer(int id) = 0;
    virtual bool TimerActive(int id) const = 0;
};

// The window that is attached, else the headless one.
IServerWindow& ServerWindow();
// frmMainClient attaches itself when made and detaches (nullptr) when gone.
void AttachServerWindow(IServerWindow* window);

// The status-bar rule both windows share: returns false for a blank text;
// otherwise stores it and logs it.
bool ApplyStatusText(int panel, const QString& text, std::array<QString, 2>& panels);

// The state of a window that is not there. Tests use it directly.
class HeadlessServerWindow : public IServerWindow {
public:
    void SetStatusText(int panel, const QString& text) override { ApplyStatusText(panel, text, status_); }
    QString StatusText(int panel) const override { return status_.at(panel == 2 ? 1 : 0); }
    void ShowStatusText(int panel, const QString& text) override
    {
        if (!text.trimmed().isEmpty())
            status_.at(panel == 2 ? 1 : 0) = text;
    }
    QString FmcName() const override { return fmcName_; }
    void FmcName(const QString& name) override { fmcName_ = name; }
    void SetChkStickValue() override {}
    bool WriteMcpOffsets() const override { return writeMcpOffsets; }
    void ShowFlapBox() override { flapBoxVisible_ = true; }
    bool FlapBoxVisible() const override { return flapBoxVisible_; }
    void SetFuelSelectorTexts(const QString& left, const QString& right) override
    {
        fuelLeft = left;
        fuelRight = right;
    }
    void SetTankBox(Tank tank, const QString& text, const QString& tip) override
    {
        tankText_.at(tank) = text;
        tankTip_.at(tank) = tip;
    }
    QString TankBoxText(Tank tank) const override { return tankText_.at(tank); }
    QString TankBoxTip(Tank tank) const override { return tankTip_.at(tank); }
    void StartTimer(int id, int) override { timers_.at(id == 1 ? 1 : 0) = true; }
    void KillTimer(int id) override { timers_.at(id == 1 ? 1 : 0) = false; }
    bool TimerActive(int id) const override { return timers_.at(id == 1 ? 1 : 0); }

    bool writeMcpOffsets = false;
    QString fuelLeft;
    QString fuelRight;

private:
    std::array<QString, 2> status_;
    QString fmcName_;
    bool flapBoxVisible_ = false;
    std::array<QString, 4> tankText_;
    std::array<QString, 4> tankTip_;
    std::array<bool, 2> timers_{};
};
