#pragma once
#include <QHash>
#include <QString>
#include <cstdint>

// The fields of the tape designer, without widgets.
struct TapeForm {
    static constexpr int32_t kSwatchStart = 0x00C0C0C0;

    // The texts start as the designed placeholders; a layout the designer
    // does not know keeps them.
    QString AmberLine = QStringLiteral("txtAmberLine");
    QString Redline = QStringLiteral("txtRedline");
    QString Max = QStringLiteral("txtMax");
    QString Min = QStringLiteral("txtMin");
    QString Scalar = QStringLiteral("1");
    int32_t AmberColour = kSwatchStart, RedColour = kSwatchStart, TapeColour = kSwatchStart, ScaleColour = kSwatchStart,
            ValueColour = kSwatchStart;
    bool Amber = false, Red = false, Value = false, Mirror = false, Repeat = false, Dual = false;
    int Family = 2;  // 0 "747", 1 "F100", 2 "737"
    // Enabled state by control name ("clrAmber"); a name not listed is enabled.
    QHash<QString, bool> Enabled;
    bool IsEnabled(const QString& control) const { return Enabled.value(control, true); }
    bool operator==(const TapeForm&) const = default;
};
