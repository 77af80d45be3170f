#pragma once
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>

// The fields of the flight instrument designer, without widgets: what the
// dialog shows and what its OK reads. The dialog mirrors this record.
enum class Txt {
    Min,
    Vs,
    Vfe,
    Vno,
    Vne,
    Stop,
    Max,
    ScStart,
    ScStop,
    BlueLine,
    Name,
    Unit,
    NeedleID,
    NeedleStop,
    Scalar,
    Count
};
enum class Clr { Vs, Vfe, Vno, Vne, Blue, Tics, Ind, Name, Tas, Mach, Sky, Earth, Needle, Count };
// Check boxes; Heat and Magneto stand for the option pairs "Carb heat" /
// "Spoiler" and "Magneto" / "Jet starter" (checked: the first of the pair).
enum class Chk {
    Blueline,
    Redline,
    Annulars,
    Barpole,
    Tas,
    Mach,
    Rmi,
    Roll,
    Shape,
    Ttg,
    Baro,
    Bubbles,
    Stop,
    Heat,
    Magneto,
    Count
};

struct FlightForm {
    static constexpr int32_t kSwatchStart = 0x00C0C0C0;

    FlightForm();

    std::array<QString, static_cast<size_t>(Txt::Count)> Texts;
    std::array<int32_t, static_cast<size_t>(Clr::Count)> Colours;
    std::array<int, static_cast<size_t>(Chk::Count)> Checks{};
    // The back colours the speed arcs give their value boxes: a display only.
    QHash<int, int32_t> TextBacks;
    int NeedleType = -1;  // the option of "Pointer" (0), "Triangle" (1), "Arrow" (2); -1 none
    int DataItem = -1;    // index in the data item list; -1 none
    QString MaxCaption = QStringLiteral("Scale top");
    // Enabled and shown state by control name ("txtMin", "Label1(6)").
    QHash<QString, bool> Enabled, Shown;

    QString& Text(Txt t) { return Texts[static_cast<size_t>(t)]; }
    const QString& Text(Txt t) const { return Texts[static_cast<size_t>(t)]; }
    int32_t& Colour(Clr c) { return Colours[static_cast<size_t>(c)]; }
    int32_t Colour(Clr c) const { return Colours[static_cast<size_t>(c)]; }
    int& Check(Chk c) { return Checks[static_cast<size_t>(c)]; }
    int Check(Chk c) const { return Checks[static_cast<size_t>(c)]; }
    bool IsEnabled(const QString& control) const { return Enabled.value(control, true); }
    bool IsShown(const QString& control) const { return Shown.value(control, true); }

    // The control names of the fields, as the dialog's widgets are named.
    static QString Name(Txt t);
    static QString Name(Clr c);
    static QString Name(Chk c);
    // What a value box is called where a message names it.
    QString Caption(Txt t) const;
};
