#include "client/panel/PanelKinds.h"

namespace {
using T = GaugeType;
using C = GaugeCopies;
using L = PanelCollection;
using S = KindSpecial;

const std::vector<PanelKind> kKinds = {
    // Glass gauges.
    {"PFD", "PFD", T::ThreeD, C::One, L::Glass, "chkGlass", 0, "PFD", "", S::Pfd, 0},
    {"ND", "ND", T::ThreeD, C::One, L::Glass, "chkGlass", 1, "ND", "", S::Nd, 0},
    {"CDU", "CDU", T::ThreeD, C::One, L::Glass, "chkGlass", 2, "CDU", "", S::Cdu, 0},
    // Flight and airframe instruments.
    {"Asi", "Asi", T::ThreeD, C::One, L::Acf, "chkGa", 0, "ASI", "", S::None, 0},
    {"Hori", "Hori", T::ThreeD, C::One, L::Acf, "chkGa", 1, "AH", "", S::None, 0},
    {"Alti", "Alti", T::ThreeD, C::One, L::Acf, "chkGa", 2, "Alt", "", S::None, 0},
    {"Turnc", "Turnc", T::ThreeD, C::One, L::Acf, "chkGa", 3, "TC", "", S::None, 0},
    {"DirInd", "DirInd", T::ThreeD, C::One, L::Acf, "chkGa", 4, "DI", "", S::None, 0},
    {"Verti", "Verti", T::ThreeD, C::One, L::Acf, "chkGa", 5, "VSI", "", S::None, 0},
    {"RadAlt", "RadAlt", T::ThreeD, C::One, L::Acf, "chkGa", 6, "Radar Alt", "", S::None, 0},
    {"AInd", "AInd", T::ThreeD, C::One, L::Acf, "chkGa", 7, "AI", "", S::None, 0},
    {"CntInd", "CntInd", T::ThreeD, C::One, L::Acf, "chkGa", 8, "All controls", "", S::None, 0},
    {"Clock1", "Clock1", T::ThreeD, C::One, L::Acf, "chkGa", 9, "Clock", "", S::None, 0},
    {"FlapInd", "FlapInd", T::ThreeD, C::One, L::Acf, "chkGa", 10, " Flaps", "", S::None, 0},
    {"AltAsi", "AltAsi", T::ThreeD, C::One, L::Acf, "chkGa", 11, "Alt-Asi", "", S::None, 0},
    {"BPress", "BPress", T::ThreeD, C::One, L::Acf, "chkGa", 12, "Brake Pressure", "", S::None, 0},
    {"Suction", "Suction", T::ThreeD, C::One, L::Acf, "chkGa", 17, "Suction", "", S::None, 0},
    {"Amps", "Amps", T::ThreeD, C::One, L::Acf, "chkGa", 18, "Amperes", "", S::None, 0},
    {"Volts", "Volts", T::ThreeD, C::One, L::Acf, "chkGa", 19, "Volts", "", S::None, 0},
    {"RudInd", "RudInd", T::ThreeD, C::One, L::Acf, "chkGa", 14, "Rudder Indicator", "", S::None, 0},
    {"YokeInd", "YokeInd", T::ThreeD, C::One, L::Acf, "chkGa", 13, "Yoke indicator", "", S::None, 0},
    {"ATrimInd", "ATrimInd", T::ThreeD, C::One, L::Acf, "chkGa", 15, "Aileron Trim Ind", "", S::None, 0},
    {"RTrimInd", "RTrimInd", T::ThreeD, C::One, L::Acf, "chkGa", 16, "Rudder Trim Ind", "", S::None, 0},
    // The custom gauges come here; their keys are numbered (see PanelFile).
    // Navigation instruments.
    {"HSInd", "HSInd", T::ThreeD, C::One, L::Nav, "chkNGauge", 0, "HSI", "", S::None, 0},
    {"Vor1", "Vor1", T::ThreeD, C::One, L::Nav, "chkNGauge", 1, "VOR1", "", S::None, 0},
    {"Vor2", "Vor2", T::ThreeD, C::One, L::Nav, "chkNGauge", 2, "VOR2", "", S::None, 0},
    {"AdfInd", "AdfInd", T::ThreeD, C::One, L::Nav, "chkNGauge", 3, "ADF", "", S::None, 0},
    {"WetComp", "WetComp", T::ThreeD, C::One, L::Nav, "chkNGauge", 4, "Wet Compass", "", S::None, 0},
    // Fuel gauges.
    {"Fuel", "Fuel", T::ThreeD, C::TwoFixed, L::Fuel, "chkFGauge", 0, "Fuel Main +  Aux", "", S::None, 0},
    {"SFuel", "SFuel", T::ThreeD, C::ThreeFixed, L::Fuel, "chkFGauge", 1, "Fuel L/R + Cent", "", S::None, 0},
    // Engine gauges.
    {"Egtemp", "Egtemp", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 0, "EGT", "", S::None, 0},
    {"FFlow", "FFlow", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 1, "FFlow", "", S::None, 0},
    {"ManPress", "ManPress", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 2, "Manifold", "", S::None, 0},
    {"Oil", "Oil", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 3, "Oil Combi", "", S::None, 0},
    {"RpmIn", "RpmIn", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 4, "RPM", "", S::None, 0},
    {"N1", "N1", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 5, "N1", "", S::None, 0},
    {"N2", "N2", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 6, "N2", "", S::None, 0},
    {"EngInd", "EngInd", T::TwoD, C::PerEngine, L::Eng, "chkEGauge", 7, "Engine status", "Engine status indicator",
     S::EngInd, 0},
    {"CHTemp", "CHTemp", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 8, "CHT", "", S::None, 0},
    {"ITTemp", "ITTemp", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 9, "ITT", "", S::None, 0},
    {"Prop", "Prop", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 10, "Prop RPM", "", S::None, 0},
    {"Torq", "Torq", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 11, "Torque", "", S::None, 0},
    {"GasGen", "GasGen", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 12, "Gas Gen.", "", S::None, 0},
    {"VibInd", "VibInd", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 13, "Vibration", "", S::None, 0},
    {"OilTemp", "OilTemp", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 14, "Oil Temp", "", S::None, 0},
    {"OilPress", "OilPress", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 15, "Oil Press", "", S::None, 0},
    {"HydPress", "HydPress", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 16, "Hyd Press", "", S::None, 0},
    {"TorqPow", "TorqPow", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 17, "Torq + Power", "", S::None, 0},
    // Digital engine readouts.
    {"HPress", "dgHP", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 0, "Hyd P digit", "Hydraulic Pressure Digital",
     S::Readout, 0},
    {"HQuant", "dgHQ", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 1, "Hyd Q digit", "Hydraulic Quantity Digital",
     S::Readout, 0},
    {"OilQuant", "dgOQ", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 2, "Oil Q digit", "Oil Quantity Digital",
     S::Readout, 0},
    {"dgN1", "dgN1", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 3, "N1 digit", "N1 Digital", S::Readout, 0},
    {"dgN2", "dgN2", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 4, "N2 digit", "N2 Digital", S::Readout, 0},
    {"dgEGT", "dgEGT", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 5, "EGT digit", "EGT Digital", S::Readout, 0},
    {"dgFF", "dgFF", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 6, "FFlow digit", "Fuel Flow Digital", S::Readout, 0},
    {"dgOilP", "dgOilP", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 7, "Oil P digit", "Oil Press Digital", S::Readout,
     0},
    {"dgOilT", "dgOilT", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 8, "Oil T digit", "Oil Temp Digital", S::Readout,
     0},
    {"dgVib", "dgVib", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 9, "Vibr digit", "Vibration Digital", S::Readout, 0},
    {"dgFU", "dgFU", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 10, "Fuel Used digit", "Fuel Used Digital", S::Readout,
     0},
    {"dgFT", "dgFT", T::TwoD, C::PerEngine, L::Dig, "chkDGauge", 11, "Fuel T digit", "Fuel Temperature Digital",
     S::Readout, 0},
    // Engine tapes and the engine annunciator panel.
    {"tpEPR", "tpEPR", T::TwoD, C::PerEngine, L::Tape, "chkTGauge", 0, "EPR Tape", "EPR Indicator Tape", S::TapeMarks,
     2.4},
    {"tpN1", "tpN1", T::TwoD, C::PerEngine, L::Tape, "chkTGauge", 1, "N1 Tape", "N1 Indicator Tape", S::TapeMarks,
     100.1},
    {"tpN2", "tpN2", T::TwoD, C::PerEngine, L::Tape, "chkTGauge", 2, "N2 Tape", "N2 Indicator Tape", S::TapeMarks, 95},
    {"tpEGT", "tpEGT", T::TwoD, C::PerEngine, L::Tape, "chkTGauge", 3, "EGT Tape", "EGT Indicator Tape", S::TapeMarks,
     325},
    {"tpOilP", "tpOilP", T::TwoD, C::PerEngine, L::Tape, "chkTGauge", 4, "Oil P Tape", "Oil Press Indicator Tape",
     S::None, 0},
    {"tpOilT", "tpOilT", T::TwoD, C::PerEngine, L::Tape, "chkTGauge", 5, "Oil T Tape", "Oil Temp Indicator Tape",
     S::None, 0},
    {"tpOilQ", "tpOilQ", T::TwoD, C::PerEngine, L::Tape, "chkTGauge", 6, "Oil Q Tape", "Oil Quantity Indicator Tape",
     S::None, 0},
    {"tpVib", "tpVib", T::TwoD, C::PerEngine, L::Tape, "chkTGauge", 7, "Vib Tape", "Vibration Indicator Tape", S::None,
     0},
    {"EngAnn", "EngAnn", T::TwoD, C::PerEngine, L::Eng, "chkTGauge", 8, "Engine Ann.", "Engine Annunciator", S::None,
     0},
    // Generator gauges (3D).
    {"VoltsEng", "VoltsEng", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 18, "Volts (Gen.)", "", S::LenientKey, 0},
    {"AmpsEng", "AmpsEng", T::ThreeD, C::PerEngine, L::Eng, "chkEGauge", 19, "Amps (Gen.)", "", S::LenientKey, 0},
    // Radios: the nine elements of one array, each with its own key.
    {"NavCom1", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 0, "Comm 1", "Comm Radio 1", S::Radio, 0},
    {"NavCom2", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 1, "Nav1", "Nav1 radio", S::Radio, 0},
    {"NavCom3", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 2, "Nav2", "Nav2 radio", S::Radio, 0},
    {"NavCom4", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 3, "ADF", "Automatic Direction Finder", S::Radio, 0},
    {"NavCom5", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 4, "XPND", "Transponder", S::Radio, 0},
    {"NavCom6", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 5, "Jet stack", "Jet frequency display", S::Radio, 0},
    {"NavCom7", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 6, "DME", "Distance measuring Equipment", S::Radio,
     0},
    {"NavCom8", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 7, "Markers", "Markers", S::Radio, 0},
    {"NavCom9", "NavCom", T::TwoD, C::One, L::Radio, "chkRGauge", 8, "Comm 2", "Comm2 radio", S::Radio, 0},
    // Autopilot and misc boxes.
    {"AutoP", "AutoP", T::TwoD, C::One, L::Misc, "chkMgauge", 0, "Jet AutoPilot", "AutoPilot", S::Box, 0},
    {"TrimInd", "TrimInd", T::TwoD, C::One, L::Misc, "chkMgauge", 1, "Trim Indicator", "Trim Indicator", S::Box, 0},
    {"Cntls", "Cntls", T::TwoD, C::One, L::Misc, "chkMgauge", 2, "Control lights bar", "Control lights bar", S::Box, 0},
    {"ApGa", "ApGa", T::TwoD, C::One, L::Misc, "chkMgauge", 3, "GA Autopilot", "GA AutoPilot", S::Box, 0},
    {"FlapLin", "FlapLin", T::TwoD, C::One, L::Misc, "chkMgauge", 4, "Linear Flap Ind.", "Linear Flap Indicator",
     S::Box, 0},
    {"GearInd", "GearInd", T::TwoD, C::One, L::Misc, "chkMgauge", 5, "Gear Indicator", "Gear Indicator", S::Box, 0},
    {"ModeInd", "ModeInd", T::TwoD, C::One, L::Misc, "chkMgauge", 6, "Flight Mode Ann.", "Flight Mode Annunciator",
     S::Box, 0},
    {"GenAnn", "GenAnn", T::TwoD, C::One, L::Misc, "chkMgauge", 7, "General Ann.", "General Annunciator", S::Box, 0},
};
}  // namespace

const std::vector<PanelKind>& PanelKinds() { return kKinds; }

const PanelKind* FindPanelKind(const QString& key)
{
    for (const PanelKind& k : kKinds)
        if (key == QLatin1String(k.key))
            return &k;
    return nullptr;
}

const std::vector<QString>& FixedLabelCaptions()
{
    static const std::vector<QString> captions = {
        "N1",         "EGT",        "N2",    "FF/FU", "FUEL LB", "OIL P",      "OIL T",
        "OIL Q",      "VIB",        "HYD P", "HYD Q", "LBx1000", "separator1", "separator2",
        "separator3", "separator4", "EPR",   "OIL",   "FUEL",    "USED",       "T"};
    return captions;
}

const std::vector<QString>& ActiveLabelCaptions()
{
    static const std::vector<QString> captions = {"TOTFUEL", "GROSSWT", "TAT", "SAT", "XXX"};
    return captions;
}

int CopyCount(const PanelKind& kind, int engineCount)
{
    switch (kind.copies) {
        case GaugeCopies::One:
            return 1;
        case GaugeCopies::TwoFixed:
            return 2;
        case GaugeCopies::ThreeFixed:
            return 3;
        case GaugeCopies::PerEngine:
            return engineCount > 0 ? engineCount : 0;
    }
    return 0;
}
