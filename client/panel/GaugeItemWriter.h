#pragma once
#include <cstdint>
#include <vector>
#include "client/panel/GaugeItemReader.h"
#include "common/classic/SeqFile.h"

// Writes the items of a 2D gauge or label file in the layout
// GaugeItemReader takes back: a quoted label, a comma and the value, one
// item a line.
class GaugeItemWriter {
public:
    explicit GaugeItemWriter(SeqWriter& out) : out_(out) {}

    void Item(const QString& label, const Variant& value);
    // One font block; a gauge font's size is scaled with the save's height.
    void Font(const FontBlock& font, float scale = 1.0f);
    // "WriteFonts: " "All" and one block per font, in index order.
    void Fonts(const std::vector<FontBlock>& fonts, float scale);
    // The optional colour items of a misc box: needle 0 and tic element 0.
    void MiscColours(int32_t needleColour, int32_t stopColour);

private:
    SeqWriter& out_;
};
