// The link's numbers between PCs of different regional settings: only number
// words change their separator, texts and blanks stay.
#include <gtest/gtest.h>
#include "common/link/WireNumbers.h"

namespace {

TEST(WireNumbers, OnlyNumberWordsTakeTheOtherSeparator)
{
    const struct {
        const char* text;
        QChar from, to;
        const char* expected;
    } cases[] = {
        {"Data 2 0 5000,4726 -1,5 ,5 1,5E-05 250 end ", ',', '.', "Data 2 0 5000.4726 -1.5 .5 1.5E-05 250 end "},
        {"Data 2 0 5000.4726 121.5 end ", '.', ',', "Data 2 0 5000,4726 121,5 end "},
        // Texts, addresses and a word with two separators are no numbers.
        {"IAB 1,2,3 127.0.0.1 EHAM _  E,5 1,5E 1,5x", ',', '.', "IAB 1,2,3 127.0.0.1 EHAM _  E,5 1,5E 1,5x"},
        {"p A 12 0,25 T 7 1 ", ',', '.', "p A 12 0.25 T 7 1 "},
        {"Data 1,5 end ", ',', ',', "Data 1,5 end "},
        {"", ',', '.', ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Link::WithDecimalSeparator(QString::fromLatin1(c.text), c.from, c.to),
                  QString::fromLatin1(c.expected))
            << c.text;
    EXPECT_EQ(Link::WithDecimalSeparator("1,5", QChar(), '.'), "1,5");
}

}  // namespace
