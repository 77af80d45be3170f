#pragma once
#include <QString>
#include <vector>
#include "common/classic/SeqFile.h"
#include "common/classic/Variant.h"

// One font of a 2D gauge or label file: six items in a fixed order.
struct FontBlock {
    QString Name;
    float Size = 0;
    bool Bold = false, Italic = false, Strikethru = false, Underline = false;
    bool operator==(const FontBlock&) const = default;
};

// Reads the items of a 2D gauge or label file: each line a quoted label and
// a value. Failures raise RuntimeError with the runtime's number and
// description (62 past the end, 13 for a value that is not a number), which
// the initialisers put after their tag.
class GaugeItemReader {
public:
    struct Item {
        QString Label;
        Variant Value;
    };

    explicit GaugeItemReader(const QByteArray& bytes) : seq_(bytes) {}

    bool AtEnd() const { return seq_.Eof(); }
    Item Next();
    // The next item's value as a Single.
    float NextSingle() { return Single(Next().Value); }
    // The first line: the frame shape after its 10-character label, quotes
    // removed.
    QString ShapeLine();
    FontBlock NextFont();
    // The fonts after their first item: "All" and one block per font, or
    // (the older layout) the sizes of fonts 0 and 1.
    void ReadFonts(const Item& first, int fonts, std::vector<FontBlock>& blocks, std::vector<float>& sizes);

    static float Single(const Variant& v);
    // A 16-bit whole number, halves to the even neighbour; overflow beyond.
    static int Whole(float v);
    static int32_t Long(const Variant& v);
    static bool Flag(const Variant& v);

private:
    SeqReader seq_;
};

// A picture named by a 2D gauge file: a plain relative name below one of the
// program's image folders ("GBmp\Generic\back.bmp"). The name in the
// program's folder form ("GBmp/Generic/back.bmp"), or "" for anything else
// (absolute, a drive, "..", other folders).
QString SafeImageName(const QString& value);
