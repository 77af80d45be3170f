#pragma once
#include <QString>
#include <cstdint>
#include <stdexcept>
#include "common/classic/RuntimeError.h"

class ServerObjects;

// What the four dispatchers and the button families share.
namespace DispatchSupport {

// Runs one item under the dispatcher's error trap: a failure ends the item
// and shows "<routine> <description>" in status panel 2. Whatever was
// written before it stays. A failed exchange with the simulator is not
// trapped here; the link has ended the program by then.
template <typename Body>
void Trap(const char* routine, Body&& body);
void ReportFailure(const char* routine, const RuntimeError& error);

// Single precision as the kept tables hold it; beyond its range: overflow.
float Sng(double value);
// Rounded to the nearest, a half to the even neighbour, as a 16-bit number.
int16_t Int16(double value);
// The toggle rule: 1 when the state read is exactly 0, else 0.
float Toggled(double state);
// The largest whole number not above the value.
double WholePart(double value);

// The own autothrottle's N1 selector (clsAfds::N1SwitchStatus): which
// engines' N1 targets the manual N1 knob sets. Its other positions, 0 and
// 3, set none.
namespace N1Selector {
enum : int16_t { Engine2 = 1, Engine1 = 2, BothEngines = 4 };
}

// The engine selector byte: the engine (1..4) or the engine count.
void SelectEngine(ServerObjects& objects, double engineOrCount);
// The carburettor heat (anti-ice) byte of engine 1..4.
int32_t CarbHeatOffset(int engine);
// One byte written at `offset`; a value outside 0..255 fails before the write.
void WriteByteAt(ServerObjects& objects, int32_t offset, double value);

// The button families; each returns false for a code that is not its own.
bool OwnMcpButton(ServerObjects& objects, int16_t code);
bool SimAutopilotButton(ServerObjects& objects, int16_t code);
bool RadioButton(ServerObjects& objects, int16_t code);
bool AircraftButton(ServerObjects& objects, int16_t code, float value);

template <typename Body>
void Trap(const char* routine, Body&& body)
{
    try {
        body();
    } catch (const RuntimeError& e) {
        ReportFailure(routine, e);
    } catch (const std::out_of_range&) {
        ReportFailure(routine, RuntimeError(ErrSubscript));
    }
}

}  // namespace DispatchSupport
