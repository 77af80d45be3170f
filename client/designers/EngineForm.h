#pragma once
#include <QHash>
#include <QString>
#include <array>
#include <cstdint>

// The fields of the engine instrument designer, without widgets. The twelve
// box arrays have one element per scale column (a second column for the
// two-scale gauges); the step boxes always have two.
enum class EBox {
    Min,
    BaseStart,
    BaseStop,
    Greenline,
    GrStop,
    YellowLine,
    YelStop,
    Redline,
    Top,
    Max,
    ScStart,
    ScStop,
    Count
};
enum class ESwatch { Base, Green, Yellow, Red, Tics, Value, Name, Unit, Scale, Needle, Count };
enum class ECheck { Annulars, Tics, Tic1, Labels, Redline, Value, Name, Unit, Stop, Repeat, Count };

struct EngineForm {
    static constexpr int32_t kSwatchStart = 0x00C0C0C0;

    EngineForm();

    QString Title = QStringLiteral("Engine instrument settings");
    int Columns = 1;
    std::array<std::array<QString, static_cast<size_t>(EBox::Count)>, 2> Boxes;
    std::array<QString, 2> Delta{QStringLiteral("1"), QStringLiteral("1")};
    std::array<QString, 2> Delta1{QStringLiteral("1"), QStringLiteral("1")};
    QString Scalar = QStringLiteral("1");
    QString NeedleStop = QStringLiteral("Text1");
    QString NeedleID = QStringLiteral("0");
    QString Name = QStringLiteral("txtName");
    QString Unit = QStringLiteral("txtCaption");
    std::array<int32_t, static_cast<size_t>(ESwatch::Count)> Colours;
    std::array<int, static_cast<size_t>(ECheck::Count)> Checks{};
    QHash<QString, int32_t> Tints;  // ring boxes tinted with their ring's colour, by box name
    int NeedleType = -1;            // 0 "Pointer", 1 "Triangle", 2 "Arrow", 3 "Sector"
    int UnitOption = -1;            // 0 "USG/Hr", 1 "Lbs/Hr"
    int DataItem = -1;
    QHash<QString, bool> Enabled, Shown;

    QString& Box(EBox b, int column) { return Boxes[size_t(column)][size_t(b)]; }
    const QString& Box(EBox b, int column) const { return Boxes[size_t(column)][size_t(b)]; }
    int32_t& Colour(ESwatch s) { return Colours[size_t(s)]; }
    int32_t Colour(ESwatch s) const { return Colours[size_t(s)]; }
    int& Check(ECheck c) { return Checks[size_t(c)]; }
    int Check(ECheck c) const { return Checks[size_t(c)]; }
    bool IsEnabled(const QString& control) const { return Enabled.value(control, true); }
    bool IsShown(const QString& control) const { return Shown.value(control, true); }

    // "txtMin(0)" and the like; the captions messages name them by.
    static QString BoxName(EBox b, int column);
    static QString BoxCaption(EBox b);
    static QString SwatchName(ESwatch s);
    static QString CheckName(ECheck c);
};
