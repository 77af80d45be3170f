#include <gtest/gtest.h>
#include <cstdint>
#include <functional>
#include <limits>
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/Variant.h"
#include "support/TestSupport.h"

namespace {

int ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(Conversions, WholeNumbersRoundHalfToEven)
{
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.5, 0}, {-0.6, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.value), c.expected) << c.value;
        EXPECT_EQ(CInt(c.value), c.expected) << c.value;
        EXPECT_EQ(CLng(c.value), c.expected) << c.value;
    }
    EXPECT_EQ(CByte(254.5), 254);
    EXPECT_EQ(Fix(-2.7), -2);
    EXPECT_EQ(IntPart(-2.2), -3);
    EXPECT_EQ(IntPart(2.7), 2);
}

TEST(Conversions, OutOfRangeIsOverflow)
{
    EXPECT_EQ(CInt(32767.4), 32767);
    EXPECT_EQ(CInt(-32768.5), -32768);  // the even neighbour is still in range
    EXPECT_EQ(CLng(2147483647.0), 2147483647);
    EXPECT_EQ(CLng(-2147483648.0), INT32_MIN);
    EXPECT_EQ(CByte(255.0), 255);
    const double overflowing[] = {32767.5, -32769.0, 1e10};
    for (const double v : overflowing)
        EXPECT_EQ(ErrorOf([v] { CInt(v); }), ErrOverflow) << v;
    EXPECT_EQ(ErrorOf([] { CLng(2147483647.5); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { CLng(-2147483649.0); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { CByte(-0.6); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { CByte(255.5); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { CSng(1e39); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { CInt(std::numeric_limits<double>::quiet_NaN()); }), ErrOverflow);
}

TEST(Conversions, TextConversionsRaiseTypeMismatchOrOverflow)
{
    RegionalGuard dot(QLatin1Char('.'), QLatin1Char(','));
    EXPECT_EQ(CInt(QStringLiteral(" 2.5 ")), 2);
    EXPECT_EQ(CLng(QStringLiteral("1,234")), 1234);
    EXPECT_FLOAT_EQ(CSng(QStringLiteral("0.1")), 0.1f);
    EXPECT_EQ(ErrorOf([] { CDbl(QStringLiteral("abc")); }), ErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { CDbl(QString()); }), ErrTypeMismatch);
    EXPECT_EQ(ErrorOf([] { CInt(QStringLiteral("40000")); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { CDbl(QStringLiteral("1E400")); }), ErrOverflow);
}

struct NumericCase {
    const char* text;
    bool numeric;
    double value;
};

void CheckNumeric(const NumericCase* begin, const NumericCase* end, QChar decimal, QChar thousands)
{
    for (const NumericCase* c = begin; c != end; ++c) {
        const QString text = QString::fromUtf8(c->text);
        EXPECT_EQ(IsNumericText(text, decimal, thousands), c->numeric) << c->text;
        EXPECT_EQ(IsNumericText(text), c->numeric) << c->text << " (current separators)";
        if (c->numeric) {
            EXPECT_DOUBLE_EQ(CDbl(text), c->value) << c->text;
        }
    }
}

TEST(Conversions, NumericTextUnderDecimalPoint)
{
    RegionalGuard dot(QLatin1Char('.'), QLatin1Char(','));
    const NumericCase cases[] = {
        {"12.5", true, 12.5},    {" 12.5 ", true, 12.5}, {"-3", true, -3},          {"+.5", true, 0.5},
        {"5-", true, -5},        {"1,5", true, 15},      {"1,234.5", true, 1234.5}, {"1e3", true, 1000},
        {"2.5E-2", true, 0.025}, {"7.", true, 7},        {"\t8\t", true, 8},        {"0810", true, 810},
        {"", false, 0},          {" ", false, 0},        {".", false, 0},           {"abc", false, 0},
        {"1.2.3", false, 0},     {"12a", false, 0},      {"1e", false, 0},          {"--1", false, 0},
        {"-1-", false, 0},       {",5", false, 0},       {"1.5,0", false, 0},       {"1E400", false, 0},
    };
    CheckNumeric(std::begin(cases), std::end(cases), QLatin1Char('.'), QLatin1Char(','));
}

TEST(Conversions, NumericTextUnderDecimalComma)
{
    RegionalGuard comma(QLatin1Char(','), QLatin1Char('.'));
    const NumericCase cases[] = {
        {"12,5", true, 12.5},      {"1.5", true, 15},  // the ini reader counts on "1.5" being a number
        {"1.234,5", true, 1234.5}, {"-0,25", true, -0.25}, {"3", true, 3},
        {"1,2,3", false, 0},       {",", false, 0},        {"1,5.0", false, 0},
    };
    CheckNumeric(std::begin(cases), std::end(cases), QLatin1Char(','), QLatin1Char('.'));
}

TEST(Conversions, ValReadsTheLeadingNumberWithAPoint)
{
    RegionalGuard comma(QLatin1Char(','), QLatin1Char('.'));
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.50", 12.5},    {"0810", 810},   {"1,5", 1},         {"abc", 0},     {"", 0},
        {"-3e2x", -300},    {" 1 2 3", 123}, {"\t-\n4.5", -4.5}, {"1.2.3", 1.2}, {"1e", 1},
        {"1D2", 100},       {".5", 0.5},     {"&HFF", 255},      {"&hFFFF", -1}, {"&H10000", 65536},
        {"&HFFFFFFFF", -1}, {"&O17", 15},    {"&H", 0},          {"--1", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
    EXPECT_EQ(ErrorOf([] { Val(QStringLiteral("&H100000000")); }), ErrOverflow);
    EXPECT_EQ(ErrorOf([] { Val(QStringLiteral("1e999")); }), ErrOverflow);
}

TEST(RuntimeErrors, CarryTheStandardDescriptions)
{
    const struct {
        int number;
        const char* text;
    } cases[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {13, "Type mismatch"},
        {53, "File not found"},
        {62, "Input past end of file"},
        {75, "Path/File access error"},
        {91, "Object variable or With block variable not set"},
        {380, "Invalid property value"},
        {1234, "Application-defined or object-defined error"},
    };
    for (const auto& c : cases) {
        const RuntimeError error(c.number);
        EXPECT_EQ(error.Description(), QLatin1String(c.text));
        EXPECT_STREQ(error.what(), c.text);
    }
    EXPECT_EQ(RuntimeError(5, QStringLiteral("Own text")).Description(), "Own text");
}

TEST(Variant, TextFormsFollowTheKindAndTheRegion)
{
    RegionalGuard comma(QLatin1Char(','), QLatin1Char('.'));
    EXPECT_EQ(Variant::FromSingle(0.1f).ToText(), "0,1");
    EXPECT_EQ(Variant::FromSingle(0.1f).ToDotText(), "0.1");
    EXPECT_EQ(Variant::FromDouble(0.1f).ToDotText(), "0.100000001490116");
    EXPECT_EQ(Variant::FromLong(123456789).ToText(), "123456789");
    EXPECT_EQ(Variant::FromInteger(-5).ToText(), "-5");
    EXPECT_EQ(Variant::FromBool(true).ToText(), "True");
    EXPECT_EQ(Variant::FromBool(false).ToDotText(), "False");
    EXPECT_EQ(Variant().ToText(), "");
    EXPECT_EQ(Variant::FromText(QStringLiteral("1,5")).ToDotText(), "1,5");  // texts stay as they are

    EXPECT_EQ(Variant::FromBool(true).ToDouble(), -1);
    EXPECT_EQ(Variant().ToDouble(), 0);
    EXPECT_EQ(Variant::FromText(QStringLiteral("2,5")).ToDouble(), 2.5);
    EXPECT_EQ(ErrorOf([] { Variant::FromText(QStringLiteral("x")).ToDouble(); }), ErrTypeMismatch);

    EXPECT_TRUE(Variant::FromDouble(2) == Variant::FromDouble(2));
    EXPECT_FALSE(Variant::FromDouble(2) == Variant::FromSingle(2));
    EXPECT_FALSE(Variant::FromText(QStringLiteral("2")) == Variant::FromDouble(2));
}

}  // namespace
