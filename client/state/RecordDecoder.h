#pragma once
#include <QString>
#include <array>
#include <vector>
#include "client/state/PanelState.h"
#include "common/link/LinkResult.h"

// Turns the newest data record into the panel's field array and decoded
// state. It works on copies: a record that fails anywhere (a field that is
// not a number of its type, an engine count other than 1 to 4, no "Data",
// no "end", more than 512 words) leaves the last good state as it was, and
// the tick reports why. What the record asks of the panel (radio digits,
// night and day, ND mode, display power, the flap increment, the FMS master's
// recalculation) comes back as actions for the tick to carry out in order.
class RecordDecoder {
public:
    // What the decoding needs of the panel around it.
    struct Context {
        bool IsMaster = false;
        bool NavModeFMS = false;
        // The radio frequencies the client keeps itself (radio tuning).
        std::array<float, 18> RadioFrequencies{};
        // The FMS's current message id.
        QString FmsMessageId;
        int FlapStep = 0;
        // The active waypoint the master last recalculated for.
        QString ActiveWaypoint;
    };

    // One radio digit line to show: line `Line` of NavCom(`Display`) and,
    // when `JetRow` is 0 or more, that row of the jet frequency display.
    struct RadioWrite {
        int Display = 0;
        int Line = 0;
        int JetRow = -1;
        QString Text;
        bool operator==(const RadioWrite&) const = default;
    };

    struct Actions {
        std::vector<RadioWrite> Radios;
        bool PanelLightsChanged = false;  // SetNight (1) or SetDay follows PanelLights
        bool NdModeChanged = false;       // SwitchMode with NdModeText
        QString NdModeText;
        bool BatteryChanged = false;   // display power follows BatterySwitch
        bool FlapStepChanged = false;  // FlapStep becomes NewFlapStep
        int NewFlapStep = 0;
        bool NewActiveWaypoint = false;  // the master recalculates for ActiveWaypoint
        QString ActiveWaypoint;
        bool NewMessageId = false;  // the FMS shows Fms.MessageId
    };

    struct Result {
        RecordFieldArray Fields;
        PanelState State;
        Actions Do;
    };

    // Decodes `message` on top of the previous tick's fields and state.
    static Link::LinkResult<Result> Decode(const QString& message, const RecordFieldArray& fields,
                                           const PanelState& state, const Context& context);

    // The smoothing and derived values of the tick's end, in their order.
    static void Smooth(PanelState& s);
};
