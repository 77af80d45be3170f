#include <gtest/gtest.h>
#include "TestSupport.h"
#include "common/locale/modLocale.h"

TEST(Separators, ThousandsSeparatorMadeToDifferForTheRun)
{
    const struct {
        QChar decimal, thousands, during;
        bool changed;
    } cases[] = {
        {',', '.', '.', false}, {',', ' ', '.', true},  {'.', '.', ',', true},
        {'.', ',', ',', false}, {';', ' ', ' ', false},
    };
    for (const auto& c : cases) {
        RegionalGuard guard(c.decimal, c.thousands);
        modLocale::SetZentavoSeparators();
        EXPECT_EQ(Regional::Current().Thousands, c.during) << c.decimal.toLatin1() << c.thousands.toLatin1();
        EXPECT_EQ(modLocale::SeparatorsChanged(), c.changed);
        modLocale::RestoreSeparators();
        EXPECT_EQ(Regional::Current().Thousands, c.thousands);
        EXPECT_FALSE(modLocale::SeparatorsChanged());
    }
}

TEST(FilterNumericText, KeepsBoxesNumeric)
{
    const struct {
        QChar decimal;
        const char* text;
        int mode;
        bool minus;
        const char* expected;
    } cases[] = {
        {'.', "", 0, false, "0"},         {'.', "12a", 0, false, "12"}, {'.', "a", 0, false, ""},
        {'.', "-5", 0, true, "-5"},       {'.', "-5", 0, false, "-"},   {',', "1,5", 0, false, "1,5"},
        {',', "1,5,2", 0, false, "1,5,"}, {',', "1,", 1, false, "1"},   {',', "1,2,3", 2, false, "1,2,3"},
        {'.', "1x23", 0, false, "1x2"},   {'.', "1.5", 1, false, "1."},
    };
    for (const auto& c : cases) {
        RegionalGuard guard(c.decimal, c.decimal == ',' ? '.' : ',');
        EXPECT_EQ(modClient::FilterNumericText(c.text, c.mode, c.minus), QString(c.expected))
            << c.text << " mode " << c.mode;
    }
}
