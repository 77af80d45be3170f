#pragma once
#include <QString>
#include "common/flaps/FlapTable.h"

// The two programs that poll sticks differ in a few conversion rows, in the
// encoder acceleration and in what a push button sends.
enum class StickProgram { Client, Server };

// A value to send, in the number type its code fixes; Empty means the code
// has no conversion and nothing is to be sent.
struct SimValue {
    enum class Kind { Empty, Whole, Single, Double };
    Kind kind = Kind::Empty;
    double value = 0;

    static SimValue Whole(int v) { return {Kind::Whole, static_cast<double>(v)}; }
    static SimValue Single(float v) { return {Kind::Single, static_cast<double>(v)}; }
    static SimValue Double(double v) { return {Kind::Double, v}; }
    bool IsEmpty() const { return kind == Kind::Empty; }
    // The value in the PC's regional notation ("" when empty).
    QString Text() const;
};

// What the flap row reads of the link's state.
struct FlapContext {
    int simulatorVersion = 1;
    int flapStep = 0;
    const FlapDetentArray* table = nullptr;
};

namespace StickConversion {

// The simulator value of an axis code for the curved axis value v (0..32767).
SimValue AxisToSimValue(StickProgram program, int code, float v, const FlapContext& flaps);

// Down to the whole or half unit below: 32.4 and 32.5 give 32, 32.51 gives 32.5.
SimValue SnapToHalf(float x);
// The fraction of a 50 kHz radio step: 0.0, 0.05, ... 0.95.
SimValue SnapNavFraction(float x);
// The fraction of a 25 kHz radio step, the quarter steps written .x24 and .x74.
SimValue SnapComFraction(float x);

}  // namespace StickConversion
