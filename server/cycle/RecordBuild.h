#pragma once
#include <QByteArray>
#include <QChar>

#include "server/state/KeptTables.h"

struct GuidanceFields;

// The groups of the data record, built from the kept state by both data
// cycles, and the record's assembly. Each builder replaces its group's text
// with a complete new one (its fixed number of words), so the record always
// carries every position whatever failed in a cycle. The comments name each
// group's first and last field (common/link/RecordField.h).
namespace RecordBuild {

// The engine count the record sends and builds blocks for: 1..4. A count
// of 0 (a glider) or above 4 would otherwise make EngineCount disagree
// with the number of blocks and misplace every field after them.
int16_t EngineBlockCount(int32_t engineCount);

void First(CycleState& s, int16_t engineCount, QChar separator);  // EngineCount..EngineType
void Position(CycleState& s, QChar separator);                    // Latitude..OnGround
void Attitude(CycleState& s, QChar separator);                    // Pitch..Ball
void Speeds(CycleState& s, QChar separator);                      // GroundSpeed..TurnRate
void Navigation(CycleState& s, QChar separator);                  // Nav1GsActive..AdfBearing
void Fuel(CycleState& s, QChar separator);                        // FuelAuxLeftPct..FuelWeightPerGallon
void EngineBlock(CycleState& s, int engine, QChar separator);     // Epr..EprTarget
// The radio list from this cycle's radio values (elements 10..12 are the
// dispatch's) and the dispatch's NAV readings, then the radio group
// Com1..AdfIdent.
void FillRadioList(CycleState& s);
void Radio(CycleState& s, bool oldSimulator, QChar separator);
// The control list from this cycle's values, with the selected engine and
// its magneto switch and carburettor heat (elements 16, 20 and 21 are the
// dispatch's).
void FillControlList(CycleState& s, int16_t selectedEngine, int16_t selectedMagneto, int16_t selectedCarbHeat);
void Controls(CycleState& s, QChar separator);       // Elevator..FuelTemperature
void FuelSelectors(CycleState& s, QChar separator);  // FuelSelector1..FuelSelector2
void Wind(CycleState& s, QChar separator);           // WindDirection..WindTopAltitude
// The autopilot state list and the dispatch's hold words from this cycle's
// read-back of the simulator's autopilot.
void FillApStateList(CycleState& s);
void Autopilot(CycleState& s, const GuidanceFields& g, bool xPlane, QChar separator);  // ApFlags1..Mach
// FlapsLeft..FlapsRight and GearNose..GearRight.
void FlapsAndGear(CycleState& s, QChar separator);
void PanelSwap(CycleState& s, QChar separator);                          // PanelSwap
void TimeGroup(CycleState& s, QChar separator);                          // TimeHours..Reserved171
void Guidance(CycleState& s, const GuidanceFields& g, QChar separator);  // LnavCriteria..ActiveWaypoint
void Switches(CycleState& s, QChar separator);                           // SwitchState1..SwitchState14
void Singles(CycleState& s, QChar separator);                            // Adf2Frequency..AsiPressure
void Electrical(CycleState& s, QChar separator);                         // BatteryVoltage..BatteryBusAmps
void Indicators(CycleState& s, QChar separator);                         // Indicator1..Indicator20
void FlapIncrement(CycleState& s, QChar separator);                      // FlapDetentIncrement

// The whole record from the groups, with `blocks` engine blocks.
QByteArray Assemble(const RecordPieces& p, int blocks);

}  // namespace RecordBuild
