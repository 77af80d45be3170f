#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include "client/state/PanelState.h"

// Values the instruments derive from the decoded state: drum digits, the
// older simulators' flap angle, the thrust target and the thrust-mode text.
// No state of their own.
namespace InstrumentValues {

// Elements 1 .. 5 of `digits` get the ten-thousands, thousands, hundreds,
// tens and units digit of `value` (each cut toward zero; a fraction is
// dropped, 100000 and more leave more than 9 in element 1, negative values
// give non-positive digits). Element 0 is left alone.
void SplitValue(float value, std::array<float, 6>& digits);

// The flap angle in whole degrees of lever position `flaps` (0 .. 16383) on
// the older simulators' schedule: detents 0, 1, 2, 5, 10, 15, 25, 30, 45;
// full travel gives `maxFlapAngle`, beyond it 0. A lever value whose
// bracket does not fit 16 bits (below -30720) raises overflow.
int16_t SetFlaps98(int flaps, int maxFlapAngle);

// The thrust target of engine index n (0 .. 3 for engines 1 .. 4) from the
// magnitude of its throttle; n = -1 reads the unused slot 0. Subscript out of
// range outside that.
float GetN1Target(const PanelState& state, int n);
float GetEPRTarget(const PanelState& state, int n);

// The flight-mode annunciator's thrust-mode text for flight phase `phase`.
QString GetThrustModeText(int phase, int apToga);

}  // namespace InstrumentValues
