#pragma once
#include <QString>
#include <cstdint>

// The panel window's command entry points and its read-back by name, as the
// hardware interface reaches them. Codes of 0 and below do nothing; the
// panel keeps the state GetParams answers from its newest data record.
class IPanelCommands {
public:
    virtual ~IPanelCommands() = default;
    virtual void ExecuteGlobalCodes(int16_t code) = 0;
    virtual void ExecuteGlobalSwitchCodes(int16_t code, int16_t value) = 0;
    virtual void ExecuteAnalogCodes(int16_t code, float value) = 0;
    virtual void ExecuteLocalCodes(int16_t localCode) = 0;
    // 0 for a name the panel does not know.
    virtual float GetParams(const QString& name) = 0;
};
