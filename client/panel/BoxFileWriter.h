#pragma once
#include <QChar>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include "client/panel/GaugeItemReader.h"
#include "common/classic/SeqFile.h"

class IAGauge;

// The 2D gauge and label files: one writer per kind, each writing its items
// in the order the panel's readers take them back. Values marked V or H are
// the box's value times the save's vertical or horizontal factor (both 1 but
// in a resolution conversion). Texts are written without double quotes: the
// format has no escape for them, and one would cut the item short. A writer
// selects the box's elements it reads and leaves the last one selected.
// Failures (an element the box lacks, a caption that is not a number, a
// tape without span) raise RuntimeError or AGaugeError; the caller writes
// nothing of such a file.
namespace BoxFileWriter {

struct Context {
    float V = 1, H = 1;
    int32_t PanelGaugeColor = 0;  // a tape's numerals in this colour are "not coloured"
    // The regional separators in which caption texts are read as numbers.
    QChar Decimal = QLatin1Char('.'), Thousands = QLatin1Char(',');
    // Radios: the digits' spread of this radio, and the panel's digits-only
    // choice.
    int RadioOffset = 0;
    bool RadioDigitsOnly = false;
    // The radio's own height, when the box shows another one (the normal
    // layout takes its height from the width): written in place of the
    // box's height.
    std::optional<double> RadioHeight;
    // The control lights bar: the function code of box i (0 .. 17), and the
    // inverted-colours choice.
    std::function<int16_t(int box)> BoxCode;
    int ControlLightsInvert = 0;
};

// The engine indicator or annunciator file (EngInd, EngAnn).
void WriteIndicator(SeqWriter& out, IAGauge& g, const Context& c);
// The radio file (NavCom).
void WriteRadio(SeqWriter& out, IAGauge& g, const Context& c);
// The panel instrument file (ApGa, AutoP, Cntls, FlapLin, GearInd, GenAnn,
// ModeInd, TrimInd), its own items by the box's name.
void WriteMisc(SeqWriter& out, IAGauge& g, const Context& c);
// A digital readout (dgN1 .. dgFT).
void WriteReadout(SeqWriter& out, IAGauge& g, const Context& c);
// An engine tape: layout A for tpEPR, tpN1, tpN2, tpEGT, layout B for
// tpOilP, tpOilT, tpOilQ, tpVib; any other name gets the frame, size and
// font items alone.
void WriteTape(SeqWriter& out, IAGauge& g, const Context& c);

// A panel label as its file keeps it.
struct LabelValues {
    QString Tag;
    int Top = 0, Left = 0, Height = 0, Width = 0;
    FontBlock Font;
    int32_t ForeColor = 0, BackColor = 0;
    QString Caption;
    QString ColourPair;  // "<active> <normal back>", "" when the two are equal
};
// The full label form; in a resolution conversion (V, H not 1) the place,
// the height, the width and the font size take the factors (the width the
// vertical one, as the text it holds).
void WriteLabel(SeqWriter& out, const LabelValues& label, float V = 1, float H = 1);

}  // namespace BoxFileWriter
