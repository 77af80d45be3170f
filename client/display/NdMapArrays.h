#pragma once
#include <QString>
#include <QVector>
#include <cstdint>

// The parallel arrays the ND's map control draws from: element i of every
// symbol array describes symbol i (and its label), element i of every line
// array line i. Positions are map units from the map centre, x east and y
// north; courses and rotations are degrees; colours Windows BGR values.
struct NdMapArrays {
    QVector<float> SymX, SymY;
    QVector<QString> SymType;  // picture of the symbol: "VOR", "INT", "APT", "WPT", "RWY", ...
    QVector<QString> SymId;    // label text
    QVector<float> SymRot;     // runway symbols only
    QVector<float> SymLgt;     // runway symbols only; 0 = the control's size
    QVector<int16_t> SymOpa;
    QVector<int32_t> SymClr;
    QVector<int32_t> SymBClr;
    QVector<bool> SymValid;

    QVector<float> LineX1, LineY1, LineX2, LineY2;
    QVector<float> LineCrs;
    QVector<int16_t> LineOpa;
    QVector<int32_t> LineClr;
    QVector<QString> LineId;
    QVector<int16_t> LineMulti;  // 0 solid, 1 dashed
    QVector<bool> LineValid;

    int SymbolSlots() const { return static_cast<int>(SymType.size()); }
    int LineSlots() const { return static_cast<int>(LineX1.size()); }
    // Every symbol array to `n` empty slots (texts empty, numbers 0, invisible).
    void ResetSymbols(int n);
    // The symbol arrays but rotation and length cut to `n` slots.
    void CutSymbols(int n);
    void ResetLines(int n);
    // One more line slot, the others kept; its index.
    int AppendLine();
};
