#pragma once
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>
#include "common/joysticks/AxisConversion.h"

class ServerObjects;

namespace Link {
struct CommandItem;
}

// The dispatch of the clients' command items: each item becomes simulator
// writes, a setting of the own autopilot, or a change of a value the server
// keeps and relays to every client in the next data record. Each entry
// works on the run's central objects it is handed. A dispatcher
// never passes a failure on: it ends the item, shows its name and the
// error's description in status panel 2, and returns.
namespace modMain {

// "A" items and any kind letter that is not "E", "T" or "P".
void SetAnalogValues(ServerObjects& objects, int16_t code, float value);
// "T" items: switches, as a rule 0 off and 1 on.
void SetToggleValues(ServerObjects& objects, int16_t code, float value);
// "E" items: a signed number of encoder steps.
void SetEncoderValues(ServerObjects& objects, int16_t code, float value);
// "P" items (value 0 from clients, 1 from the MCP test panel).
void SetButtonValues(ServerObjects& objects, int16_t code, float value);

// Steps digit `position` (1 leftmost .. 4) of the transponder code up by one,
// 7 followed by 0, and writes the code. Failures reach the caller.
void StepXpndrDigit(ServerObjects& objects, int16_t position);

// Keystroke text of a push code above 1000: modifier signs ("+" Shift,
// "^" Ctrl, "%" Alt) and the key's name in braces ("+{A}").
QString KeyCodeToSendKeys(int32_t code);

// One item to the dispatcher of its kind.
void DispatchCommandItem(ServerObjects& objects, const Link::CommandItem& item);
// Reads a whole command reply ("p" and one character, then the items) with
// the regional decimal separator and dispatches its items in order.
void DispatchCommandReply(ServerObjects& objects, const QString& reply);

// The items of one poll of the server's own sticks ("A 13 -200 E 6 1 "),
// dispatched in order. An item without a value is passed over; an item that
// does not read ends the text, the items before it stay done.
void ProcessLocalStick(ServerObjects& objects, const QString& text);

// The MCP's CMD A/B (side 1/2) and CWS A/B buttons on the own autopilot.
void ToggleCmd(ServerObjects& objects, int16_t side);
void ToggleCws(ServerObjects& objects, int16_t side);

// The MCP test panel's display refresh, run after V/S takes the current
// vertical speed; the panel installs it while it exists.
void SetMcpDisplayRefresh(std::function<void()> refresh);
// Runs the installed refresh, if any.
void RefreshMcpDisplay();

}  // namespace modMain

namespace modJoyst {
// Turns the two-decimal display of a COM frequency stepped by 0.02 into the
// 25 kHz channels .00, .02, .05, .07; below 0 wraps to .97, a whole 1 to 0.
float AdjustComFraction(float x);
// The value an axis of the server's own sticks sends for its code.
SimValue AxisToSimValue(int code, float value, const FlapContext& flaps);
// The value of a push item of the server's own sticks: for the radio
// transfer codes on a simulator without standby radios (version below 2) the
// server's own standby frequency, otherwise the button's state.
float ButtonValue(int simulatorVersion, int code, int state);
}  // namespace modJoyst

namespace modSim {
// Appends RadioValues element `index` to the list unless it holds it already.
void AddListValue(int16_t index, std::vector<float>& list);
// The entry after the one equal to StandbyValues element `index` (the first
// after the last, or when none is equal); 0 for an empty list.
float NextListValue(int16_t index, const std::vector<float>& list);
}  // namespace modSim
