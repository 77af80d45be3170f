#pragma once
#include <QString>

class UserTridomo;

// What the panel build needs of the FMS and its planner when it sets up the
// CDU. The planner and the FMS fill it; until then NoFms stands in.
class IFmsLink {
public:
    virtual ~IFmsLink() = default;
    virtual bool IsInitialised() const = 0;
    // The planner prepares the FMS for its aircraft.
    virtual void ConfigFms(bool reload) = 0;
    // The planner's aircraft ("737-300", ...).
    virtual QString Aircraft() const = 0;
    virtual void SetCduDisplay(UserTridomo* cdu) = 0;
    virtual void Initialise(bool firstPages) = 0;

    // ---- The CDU keys of the panel's commands -------------------------------
    // The name of the CDU page on the screen; "" when no page is shown.
    virtual QString CduPageName() { return {}; }
    // A CDU function key by its local code (114 INIT REF .. 130 DEL, 140,
    // 500).
    virtual void TypeSpecificCduCommands(int code) { (void)code; }
    // The left and right line-select keys 1 .. 6.
    virtual void Cdu_Lsk(int key) { (void)key; }
    virtual void Cdu_Rsk(int key) { (void)key; }
    // One character (its code) into the scratchpad, which keeps 16.
    virtual void TypeScratchpad(int character) { (void)character; }
};

// No FMS yet: never initialised, does nothing.
class NoFms : public IFmsLink {
public:
    bool IsInitialised() const override { return false; }
    void ConfigFms(bool) override {}
    QString Aircraft() const override { return {}; }
    void SetCduDisplay(UserTridomo*) override {}
    void Initialise(bool) override {}
};
