#pragma once
#include "server/guidance/Guidance.h"
#include <QString>
#include <functional>

// The own autopilot until it flies: it keeps the states it is given, shows
// the mode texts and lamps that the engagement setters own, and lets the
// guidance timer drive the data cycle.
class DefaultXAutoP : public clsXAutoP {
public:
    int16_t apMaster() const override { return master_; }
    void apMaster(int16_t value) override;
    int16_t ApEngaged() const override { return engaged_; }
    void ApEngaged(int16_t value) override { engaged_ = value; }
    int16_t apCmdLeft() const override { return cmdLeft_; }
    void apCmdLeft(int16_t value) override;
    int16_t apCmdRight() const override { return cmdRight_; }
    void apCmdRight(int16_t value) override;
    int16_t apCmdCenter() const override { return cmdCenter_; }
    void apCmdCenter(int16_t value) override { cmdCenter_ = value; }
    int16_t apCwsLeft() const override { return cwsLeft_; }
    void apCwsLeft(int16_t value) override;
    int16_t apCwsRight() const override { return cwsRight_; }
    void apCwsRight(int16_t value) override;
    int16_t apToGa() const override { return toGa_; }
    void apToGa(int16_t value) override;

    // The autopilot mode text ("CMD", "FD", "CWS").
    QString ModeText() const { return modeText_; }
    QString AutothrottleModeText() const { return atModeText_; }

private:
    void SetCws(int16_t& channel, int16_t value, int16_t lamp);

    int16_t master_ = 0;
    int16_t engaged_ = 0;
    int16_t cmdLeft_ = 0;
    int16_t cmdRight_ = 0;
    int16_t cmdCenter_ = 0;
    int16_t cwsLeft_ = 0;
    int16_t cwsRight_ = 0;
    int16_t toGa_ = 0;
    QString modeText_ = QStringLiteral("FD");
    QString atModeText_ = QStringLiteral("_");
};

class DefaultXAutoT : public clsXAutoT {
public:
    int16_t apAutoThrottle() const override { return arm_; }
    void apAutoThrottle(int16_t value) override;
    QString ModeText() const { return modeText_; }

private:
    int16_t arm_ = 0;
    QString modeText_ = QStringLiteral("_");
};

class DefaultAfds : public clsAfds {
public:
    void Init() override;
    void AFDS() override;
};

// The three default objects.
GuidanceObjects MakeDefaultGuidance();
