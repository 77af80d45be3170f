#pragma once
#include <QString>

struct EfisState;
struct PanelReadings;

// The read-back side of the hardware drivers: each read-back member passes
// its own name ("Get_MCP_VNAV") and receives a number. Names compare exactly;
// a name not known gives 0. Reads only.
namespace ParamReadback {
float GetParams(const QString& name, const PanelReadings& readings, const EfisState& efis, int mcpComPort);
}
