#pragma once
#include <QString>
#include <optional>
#include "client/panel/GaugeItemReader.h"

// A panel label's file, item by item. Every item is optional here because a
// file that breaks off still gives the items before the break: the label
// takes those and the reason goes to the status bar.
struct LabelSettings {
    std::optional<QString> Tag;
    std::optional<float> Top, Left, Height, Width;
    std::optional<FontBlock> Font;  // "WriteFonts: " "All" and a block
    std::optional<float> FontSize;  // the older layout: a size only
    std::optional<int32_t> ForeColor, BackColor;
    std::optional<QString> Caption;
    std::optional<QString> ActiveColor;  // "<active> <normal back>" or ""
    QString Error;                       // why reading stopped; "" when complete

    static LabelSettings Parse(const QByteArray& bytes);
};
