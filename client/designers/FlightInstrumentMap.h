#pragma once
#include <QString>
#include <QStringList>
#include <vector>

#include "client/designers/FlightForm.h"

// The flight instruments the designer knows, each as tables: which controls
// it offers, and which gauge element member each field stands for, in the
// order loading and OK run them. FlightInstrumentEditor walks the tables;
// nothing here touches a gauge.

enum class Elem { Tic, Needle, Caption, Annular, Icon, Hub, Bug, Scale, Gauge, Flag };
enum class Member {
    TicColor,
    TicLabelColor,
    TicStart,
    TicStop,
    NeedleColor,
    NeedleOn,
    NeedleScalar,
    CaptionColor,
    CaptionText,
    CaptionOn,
    AnnularColor,
    AnnularOn,
    AnnularStart,
    AnnularStop,
    IconColor,
    IconOn,
    HubColor,
    BugColor,
    BugOn,
    ScaleMax,
    ScaleMin,
    ScaleStartAngle,
    ScaleStopAngle,
    RmiMode,
    TasFlag,
    MachFlag,
    TtgFlag,
};
// Load: element to field; Ok: field to element; Both: the same row each way.
enum class Dir { Load, Ok, Both };
enum class Src {
    Swatch,     // a colour swatch
    Text,       // a text as it stands
    Number,     // a value box, double precision
    Single,     // a value box, single precision
    NegSingle,  // minus a value box, single precision (OK only)
    Degrees,    // a value box in degrees for an angle in radians
    Check,      // a check box: checked when True
    NotCheck,   // True when the box is not checked (OK only)
    Const,      // a fixed value (OK only)
    Word,       // a caption text that picks one of an option pair
    BlueStop,   // the blue line's start as the gauge keeps it, plus one (OK only)
    TtgWord,    // "TTG" or "TAS" from the time-to-go flag (OK only)
    TextBack,   // the back colour of a value box (loading only)
};
enum class Cond { Always, Checked, Unchecked, BaroCodeBase };

// Element indexes with a meaning of their own.
inline constexpr int kAllElements = -1;  // to the kind's last element
inline constexpr int kNeedleScale = -2;  // the scale of needle 0
inline constexpr int kBoxNeedle = -3;    // the needle in the needle number box

struct MapRow {
    Dir dir = Dir::Both;
    Elem elem = Elem::Tic;
    int first = 0;
    int last = 0;
    Member member = Member::TicColor;
    Src src = Src::Swatch;
    int field = 0;  // the Txt, Clr or Chk the source names
    Cond cond = Cond::Always;
    int condField = 0;
    double constant = 0;
    const char* on = nullptr;   // Word: the caption for a checked box
    const char* off = nullptr;  // and for an unchecked one
};

enum class StateAction { Enable, Disable, Show, Hide };
struct StateRow {
    StateAction action;
    QStringList controls;
};

struct FlightInstrument {
    QStringList names;
    std::vector<StateRow> offered;
    std::vector<MapRow> rows;
    bool needleSettings = false;   // OK writes style, image and stop of the needle in the box
    bool dataItem = false;         // OK writes the chosen data item into that needle
    bool baroBox = false;          // "Display Inches of HG" follows the gauge's code base
    bool maxValueCaption = false;  // "Scale top" reads "Max value"
};

namespace FlightInstrumentMap {

// The instrument of a control name; nullptr for a name the designer has no
// fields for (it gets the common state only).
const FlightInstrument* Find(const QString& name);
const std::vector<FlightInstrument>& Instruments();
// The state every instrument starts from.
const std::vector<StateRow>& CommonState();
// "Label1(a)" .. "Label1(b)".
QStringList Labels(int first, int last);

// Element names as messages give them ("tic ring 19").
QString ElementName(Elem elem, int index);

// The designer's two angle factors. They are not exactly 180/pi and pi/180:
// an angle left untouched may change in its last digits on OK.
inline constexpr double kToDegrees = 57.295777918682;
inline constexpr double kToRadians = 0.0174532930056254;

}  // namespace FlightInstrumentMap
