#pragma once
#include <QByteArray>
#include <QChar>

#include "server/state/KeptTables.h"

struct GuidanceFields;

// The groups of the data record, built from the kept state by both data
// cycles, and the record's assembly. Each builder replaces its group's text
// with a complete new one (its fixed number of words), so the record always
// carries every position whatever failed in a cycle.
namespace RecordBuild {

// The engine count the record sends and builds blocks for: 1..4. A count
// of 0 (a glider) or above 4 would otherwise make field 2 disagree with the
// number of blocks and misplace every field after them.
int16_t EngineBlockCount(int32_t engineCount);

void First(CycleState& s, int16_t engineCount, QChar separator);  // 2-3
void Position(CycleState& s, QChar separator);                    // 4-9
void Attitude(CycleState& s, QChar separator);                    // 10-13
void Speeds(CycleState& s, QChar separator);                      // 14-19
void Navigation(CycleState& s, QChar separator);                  // 20-37
void Fuel(CycleState& s, QChar separator);                        // 38-44
void EngineBlock(CycleState& s, int engine, QChar separator);     // 34 words
// The radio list from this cycle's radio values (elements 10..12 are the
// dispatch's) and the dispatch's NAV readings, then the radio group 79-98.
void FillRadioList(CycleState& s);
void Radio(CycleState& s, bool oldSimulator, QChar separator);
// The control list from this cycle's values, with the selected engine and
// its magneto switch and carburettor heat (elements 16, 20 and 21 are the
// dispatch's).
void FillControlList(CycleState& s, int16_t selectedEngine, int16_t selectedMagneto, int16_t selectedCarbHeat);
void Controls(CycleState& s, QChar separator);       // 99-122
void FuelSelectors(CycleState& s, QChar separator);  // 123-124
void Wind(CycleState& s, QChar separator);           // 125-127
// The autopilot state list and the dispatch's hold words from this cycle's
// read-back of the simulator's autopilot.
void FillApStateList(CycleState& s);
void Autopilot(CycleState& s, const GuidanceFields& g, bool xPlane, QChar separator);  // 128-138
void FlapsAndGear(CycleState& s, QChar separator);                                     // 139-140, 141-143
void PanelSwap(CycleState& s, QChar separator);                                        // 144
void TimeGroup(CycleState& s, QChar separator);                                        // 145-171
void Guidance(CycleState& s, const GuidanceFields& g, QChar separator);                // 172-188
void Switches(CycleState& s, QChar separator);                                         // 189-202
void Singles(CycleState& s, QChar separator);                                          // 203-212
void Electrical(CycleState& s, QChar separator);                                       // 213-223
void Indicators(CycleState& s, QChar separator);                                       // 224-243
void FlapIncrement(CycleState& s, QChar separator);                                    // 244

// The whole record from the groups, with `blocks` engine blocks.
QByteArray Assemble(const RecordPieces& p, int blocks);

}  // namespace RecordBuild
