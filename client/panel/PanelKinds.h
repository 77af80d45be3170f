#pragma once
#include <QString>
#include <vector>

// The gauge kinds a panel file switches on, in the order the panel build
// loads them. One row per kind; the build, the settings dialog and the
// savers all walk this table.
enum class GaugeType { ThreeD, TwoD };
enum class GaugeCopies { One, PerEngine, TwoFixed, ThreeFixed };
enum class PanelCollection { Acf, Nav, Radio, Misc, Eng, Dig, Tape, Fuel, VB, Glass };
enum class KindSpecial {
    None,
    Pfd,         // fixed bug, tic, icon and caption set-up
    Nd,          // mode set-up and the NDMODE file
    Cdu,         // only with an FMS master; hands the display to the FMS
    EngInd,      // tags and lamp-off tic colours in the block
    Readout,     // start colours of a digital readout
    TapeMarks,   // start colours and marks of the four engine tapes
    LenientKey,  // a missing or non-numeric key counts as 0
    Radio,       // an element of the radio array: start colours, marker lamps
    Box,         // a single 2D box: its start colours
};

struct PanelKind {
    const char* key;      // [Gauges] key, also the dialog check box's tag
    const char* control;  // control (array) name; definition and settings files are named after it
                          // (the radios: element checkIndex of the array)
    GaugeType type;
    GaugeCopies copies;
    PanelCollection collection;
    const char* checkArray;  // the settings dialog's check-box array
    int checkIndex;
    const char* caption;  // the check box's caption
    const char* tagText;  // 2D kinds: the tag before the engine number
    KindSpecial special;
    double startCaption;  // TapeMarks: the number caption 0 starts with
};

const std::vector<PanelKind>& PanelKinds();
// The row of a key; nullptr for none.
const PanelKind* FindPanelKind(const QString& key);
// Captions of the fixed labels' and the active labels' check boxes; they
// become the labels' tags.
const std::vector<QString>& FixedLabelCaptions();
const std::vector<QString>& ActiveLabelCaptions();
// Number of copies a kind loads at the engine count given.
int CopyCount(const PanelKind& kind, int engineCount);
