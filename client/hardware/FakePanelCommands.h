#pragma once
#include <QHash>
#include <QStringList>
#include "client/hardware/IPanelCommands.h"

// Records each entry-point call as a line ("P 12", "T 5 1", "A 84 250",
// "L 71") and answers GetParams from `params`.
class FakePanelCommands : public IPanelCommands {
public:
    void ExecuteGlobalCodes(int16_t code) override;
    void ExecuteGlobalSwitchCodes(int16_t code, int16_t value) override;
    void ExecuteAnalogCodes(int16_t code, float value) override;
    void ExecuteLocalCodes(int16_t localCode) override;
    float GetParams(const QString& name) override;

    QStringList calls;
    QHash<QString, float> params;
    // Set: every entry point throws, as a failing panel would.
    bool failing = false;
};
