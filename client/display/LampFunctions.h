#pragma once
#include <QByteArray>
#include <cstdint>
#include <span>

// The function codes of the control-lights bar: what each of its 18 boxes
// shows. The bar's box file (Cntls.cfg, items "Box0: " .. "Box17: ") stores a
// code per box and the function list funlist.txt gives each code its
// caption; DisplayCntls lights the box by the code. InstalledFunctionList
// holds funlist.txt as it is installed and a test holds the installed copy
// to it.
//
// An unscoped enumeration in a namespace of its own, as the command codes
// are: `case LampFunction::NoseGear:`. Codes 12, 16, 22, 28 and 29 show
// nothing.
namespace LampFunction {
enum : int16_t {
    NoseGear = 1,  // down and locked: green
    LeftGear = 2,
    RightGear = 3,
    Flaps = 4,         // "Flaps <angle>", amber while not up
    Tank = 5,          // the tank selector's text, red on "Tank Off"
    Lights = 6,        // green
    NavLights = 7,     // green
    ParkingBrake = 8,  // amber
    PitotHeat = 9,     // green
    Spoilers = 10,     // armed or in flight detent amber, beyond red
    Strobes = 11,      // green
    Autofeather = 13,  // green
    Crossfeed = 14,    // amber
    // Per engine: N1 below 10 amber (two codes each), low fuel in the
    // engine's side, magneto or starter states, low oil pressure red, carb
    // heat green, low fuel pressure red.
    Eng1LowN1 = 15,
    Eng1LowN1Too = 17,
    Eng1FuelLow = 18,
    Eng1Magneto = 19,  // switch position 1: green
    Eng1OilPressure = 20,
    Eng2LowN1 = 21,
    Eng2LowN1Too = 23,
    Eng2FuelLow = 24,
    Eng2Magneto = 25,
    Eng2OilPressure = 26,
    Starter = 27,      // magnetos at start, or a jet's starter on: red
    GearWarning = 30,  // gear up with the flap lever down: green
    Eng1CarbHeat = 31,
    Eng2CarbHeat = 32,
    Eng1Starting = 33,  // switch position 4 or 1: red
    Eng2Starting = 34,
    FuelSelector1 = 35,  // the selector's text, red on "Tank Off"
    FuelSelector2 = 36,
    Eng1Generator = 37,  // switch position 2: green
    Eng2Generator = 38,
    Eng1LowFuelPressure = 39,
    Eng2LowFuelPressure = 40,
    Eng3LowN1 = 41,
    Eng3LowN1Too = 42,
    Eng3CarbHeat = 43,
    Eng3Starting = 44,
    Eng3LowFuelPressure = 45,
    Eng3Generator = 46,
    Eng3Magneto = 47,
    Eng3OilPressure = 48,
    Eng4LowN1 = 49,
    Eng4LowN1Too = 50,
    Eng4CarbHeat = 51,
    Eng4Starting = 52,
    Eng4LowFuelPressure = 53,
    Eng4Generator = 54,
    Eng4Magneto = 55,
    Eng4OilPressure = 56,
};
}  // namespace LampFunction

namespace LampFunctions {

struct Row {
    const char* caption;
    int16_t code;
};

// funlist.txt as installed, in file order.
std::span<const Row> InstalledFunctionList();
// A function list as its file holds it: one line a row, the caption in
// double quotes, a comma, the code, a comma and an empty quoted box field,
// each line ended by LF.
QByteArray FunctionListText(std::span<const Row> rows);

}  // namespace LampFunctions
