#pragma once
#include <QString>
#include <vector>
#include "platform/agauge/AGaugeModel.h"

// The designed layout of each 2D kind of the panel window: element counts,
// legends (caption texts), the designed Tag (radios are told apart by it) and
// size. The panel never adds elements, so every index a caller selects must
// be covered here. Apply lays the elements out by the row's form, under the
// coordinate rule of AGaugeModel.h.
namespace AGaugeDesign {

enum class Form {
    Readout,  // caption 0 the value in a box of tics 0 (edge) and 1 (fill)
    Tape,     // vertical engine tape; the style presets place its elements
    Dial,     // oil and vibration tapes; the style presets place them
    Radio,    // digit lines 0 and 1 in a window band (tic 0), legends above
    Markers,  // three marker lamps (tics 0 to 2) with their legends
    Lamps,    // a row of lamp boxes, tic k lit under legend caption k
    Box,      // free captions on a plain box
};

struct Row {
    const char* kind;
    int index;  // element of the radio array; -1 for every element
    Form form;
    int tics, captions, scales, needles, hubs, fonts;
    int lamps;  // tics (and captions) laid out as lamps
    int width, height;
    const char* tag;
    const char* legends;  // caption texts, '|' between them
};

const std::vector<Row>& Rows();
// The row of a kind and element; an unknown kind gets a plain box.
const Row& Find(const QString& kind, int index);
void Apply(const Row& row, int index, AGaugeModel& gauge);

}  // namespace AGaugeDesign
