#include <gtest/gtest.h>
#include "common/classic/Format.h"
#include "support/TestSupport.h"

namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(Format, PatternsWithDotAndComma)
{
    const FormatCase cases[] = {
        // rounding half away from zero on the exact value
        {2.5, "0", "3"},
        {-2.5, "0", "-3"},
        {0.125, "0.00", "0.13"},
        {2.675, "0.00", "2.67"},  // 2.67499999... in binary
        {-0.4, "0", "-0"},
        {-0.4, "0.0", "-0.4"},
        // digit places
        {5, "000", "005"},
        {95, "000", "095"},
        {1234, "00", "1234"},
        {0.5, "#.##", ".5"},
        {5, "#.##", "5."},
        {0.78, ".00", ".78"},
        {1.5, ".00", "1.50"},
        {0.5, "0.0#", "0.5"},
        {0.125, "0.0#", "0.13"},
        {5.25, "00.0 ", "05.3 "},
        {0, "#", ""},
        {1234, "#0#", "1234"},
        {7, "#0#", "07"},
        // grouping and scaling
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567, "#,##0", "1,234,567"},
        {123, "#,##0", "123"},
        {-1234567.891, "#,##0.0", "-1,234,567.9"},
        {1234567, "0,", "1235"},
        {1234567, "#,##0,,", "1"},
        // percent, literals, quoting, escapes
        {0.256, "0%", "26%"},
        {0.5, "0.0 %", "50.0 %"},
        {12, "\"FL\"000", "FL012"},
        {12, "\\#0", "#12"},
        {3, "0 NM", "3 NM"},
        {5, "$0", "$5"},
        {-5, "$0", "-$5"},
        {1234, "0-0", "123-4"},
        // sections
        {5, "+0;-0", "+5"},
        {-5, "+0;-0", "-5"},
        {-5, "0;(0)", "(5)"},
        {0, "0;(0);\"zero\"", "zero"},
        {0, "0;(0)", "0"},
        {-5, "0;;zero", "-5"},
        {0, "0;;", "0"},
        // scientific
        {1234.5, "0.00E+00", "1.23E+03"},
        {0.000123, "0.00E+00", "1.23E-04"},
        {0.000123, "0.00E-00", "1.23E-04"},
        {1234.5, "0.00E-00", "1.23E03"},
        {0, "0.00E+00", "0.00E+00"},
        {-99999, "0.0E+0", "-1.0E+5"},
        // named forms
        {1234.5, "Standard", "1,234.50"},
        {2.005, "Fixed", "2.00"},  // 2.00499999... in binary
        {0.1234, "Percent", "12.34%"},
        {1234.5, "Scientific", "1.23E+03"},
        {1234.5, "General Number", "1234.5"},
        {0.1, "", "0.1"},
        {2, "Yes/No", "Yes"},
        {0, "on/off", "Off"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern), QLatin1Char('.'), QLatin1Char(',')),
                  QString::fromUtf8(c.text))
            << c.value << " with " << c.pattern;
}

TEST(Format, PatternSeparatorsBecomeTheRegionalOnes)
{
    RegionalGuard comma(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(Format(1234.5, "#,##0.00"), "1.234,50");
    EXPECT_EQ(Format(0.78, ".00"), ",78");
    EXPECT_EQ(Format(12.5, "General Number"), "12,5");
    EXPECT_EQ(Format(5.25, "00.0 ", QLatin1Char('.'), QLatin1Char(',')), "05.3 ");
}

TEST(Format, TextsThatAreNotNumbersPassThrough)
{
    RegionalGuard dot(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(FormatText("12.5", "000.0"), "012.5");
    EXPECT_EQ(FormatText("ABC", "####"), "ABC");
    EXPECT_EQ(FormatText("", "000"), "");
}

}  // namespace
