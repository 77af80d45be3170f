#pragma once
#include <QString>
#include <utility>
#include <vector>
#include "client/state/PanelState.h"

// What the main window's "AP" frame shows of a record: its check boxes by
// caption and its text boxes by name.
struct AutopilotBoxes {
    std::vector<std::pair<QString, bool>> Checks;
    std::vector<std::pair<QString, QString>> Texts;

    // `phase` is the FMS's name of the flight phase.
    static AutopilotBoxes From(const PanelState& s, const QString& phase);
};
