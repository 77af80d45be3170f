#include <gtest/gtest.h>
#include "common/classic/Regional.h"
#include "common/joysticks/AxisConversion.h"

namespace {

using K = SimValue::Kind;

struct Row {
    int code;
    float v;
    K kind;
    double value;
};

FlapContext NoFlaps() { return {}; }

void Check(StickProgram program, const Row& r, const FlapContext& flaps = NoFlaps())
{
    const SimValue s = StickConversion::AxisToSimValue(program, r.code, r.v, flaps);
    EXPECT_EQ(s.kind, r.kind) << "code " << r.code << " at " << r.v;
    if (r.kind != K::Empty) {
        EXPECT_NEAR(s.value, r.value, 0.01) << "code " << r.code << " at " << r.v;
    }
}

}  // namespace

TEST(AxisConversion, ClientCodeByCode)
{
    const Row rows[] = {
        {0, 16383, K::Whole, 180},     {0, 32767, K::Whole, 360},     {1, 16383, K::Whole, 4},
        {1, 16384, K::Whole, 5},       {4, 0, K::Whole, 0},           {5, 0, K::Whole, 950},
        {5, 32767, K::Whole, 1050},    {6, 16383, K::Single, 32000},  {6, 16384, K::Double, 32500},
        {7, 32767, K::Single, 40000},  {8, 16383.5f, K::Single, 180}, {9, 32767, K::Single, 2},
        {10, 32767, K::Whole, 500},    {11, 16383, K::Single, 0},     {11, 16384, K::Single, -100},
        {11, 0, K::Single, 6900},      {11, 32767, K::Single, -7100}, {12, 0, K::Single, 3400},
        {12, 32767, K::Single, -3600}, {13, 0, K::Single, 16383},     {16, 32767, K::Single, -16384},
        {15, 0, K::Single, -16383},    {17, 30766, K::Whole, 30766},  {17, 30767, K::Whole, 32767},
        {19, 100, K::Whole, 100},      {20, 0, K::Whole, 118},        {68, 32767, K::Whole, 136},
        {21, 32767, K::Double, 0.95},  {21, 0, K::Single, 0},         {23, 32767, K::Whole, 7},
        {28, 16384, K::Whole, 1},      {29, 0, K::Whole, 0},          {33, 32767, K::Whole, 4},
        {34, 32767, K::Whole, 100},    {47, 16383, K::Whole, 50},     {53, 0, K::Whole, 0},
        {39, 32767, K::Whole, 117},    {73, 32767, K::Double, 0.95},  {40, 0, K::Single, 0},
        {48, 32767, K::Whole, 16384},  {54, 0, K::Whole, -25},        {56, 32767, K::Whole, 100},
        {59, 32767, K::Whole, 10},     {60, 16383, K::Whole, 186},    {61, 5000, K::Whole, 0},
        {62, 32767, K::Whole, 5},      {86, 32767, K::Single, 250},   {87, 0, K::Single, -10},
        {107, 32767, K::Single, 40},   {999, 1234, K::Single, 1234},  {80, 100, K::Empty, 0},
        {-1, 100, K::Empty, 0},        {108, 100, K::Empty, 0},       {74, 100, K::Empty, 0},
    };
    for (const Row& r : rows)
        Check(StickProgram::Client, r);
}

TEST(AxisConversion, ServerRowsThatDiffer)
{
    const Row rows[] = {
        {17, 2000, K::Whole, 0},
        {17, 2001, K::Whole, 2001},
        {17, 32767, K::Whole, 32767},
        // 56 rounds before it takes off the reverse range.
        {56, 16383, K::Whole, 37},
        {999, 1234, K::Empty, 0},
        {0, 16383, K::Whole, 180},
    };
    for (const Row& r : rows)
        Check(StickProgram::Server, r);
    // The client rounds after: 62.49 - 25 = 37.49 gives 37 as well, but at
    // 16450 the two part: 62.75 -> 63 - 25 = 38 against 37.75 -> 38.
    Check(StickProgram::Client, {56, 16383, K::Whole, 37});
}

TEST(AxisConversion, SnapFunctions)
{
    struct Snap {
        SimValue (*fn)(float);
        float in;
        K kind;
        double out;
    };
    const Snap snaps[] = {
        {StickConversion::SnapToHalf, 32.4f, K::Single, 32},
        {StickConversion::SnapToHalf, 32.5f, K::Single, 32},
        {StickConversion::SnapToHalf, 32.51f, K::Double, 32.5},
        {StickConversion::SnapNavFraction, 0.04f, K::Single, 0},
        {StickConversion::SnapNavFraction, 0.07f, K::Double, 0.05},
        {StickConversion::SnapNavFraction, 0.96f, K::Double, 0.95},
        {StickConversion::SnapNavFraction, 0.95f, K::Single, 0.9},
        {StickConversion::SnapComFraction, 0.32f, K::Single, 0.3},
        {StickConversion::SnapComFraction, 0.34f, K::Double, 0.324},
        {StickConversion::SnapComFraction, 0.37f, K::Double, 0.35},
        {StickConversion::SnapComFraction, 0.38f, K::Double, 0.374},
    };
    for (const Snap& s : snaps) {
        const SimValue r = s.fn(s.in);
        EXPECT_EQ(r.kind, s.kind) << s.in;
        EXPECT_NEAR(r.value, s.out, 1e-6) << s.in;
    }
}

TEST(AxisConversion, FlapsPickTheDetentByItsSwitchPoints)
{
    FlapDetentArray table{};
    Flaps::FromStep(table, 2048, nullptr);  // nine detents, 2047 lever units apart
    ASSERT_EQ(table[0].FlapAngle, 9);
    FlapContext ctx{8, 2048, &table};
    const Row rows[] = {
        {22, 0, K::Whole, 0},
        {22, 2046, K::Whole, 0},          // h 1023: below the second detent's switch point
        {22, 2048, K::Whole, 2048},       // h 1024: around the second detent's own position
        {22, 4094, K::Whole, 2048},       // its own lever position belongs to it
        {22, 30000, K::Whole, 7 * 2048},  // h 15000: below the last switch point (15353)
        {22, 31000, K::Whole, 8 * 2048},
        {22, 32767, K::Whole, 8 * 2048},
    };
    for (const Row& r : rows)
        Check(StickProgram::Client, r, ctx);
}

TEST(AxisConversion, FlapLeverByAngleForTheOlderSimulators)
{
    struct Case {
        int angle;
        K kind;
        double value;
    };
    const Case cases[] = {{0, K::Whole, 0},          {1, K::Single, 2047},   {15, K::Single, 10235},
                          {40, K::Single, 15698.33}, {45, K::Single, 16383}, {50, K::Empty, 0}};
    for (const Case& c : cases) {
        FlapDetentArray table{};
        table[0].FlapAngle = 1;
        table[1].FlapAngle = static_cast<int16_t>(c.angle);
        table[1].LeverPosition = 16383;
        const FlapContext ctx{1, 0, &table};
        Check(StickProgram::Client, {22, 20000, c.kind, c.value}, ctx);
    }
    // No table or no detents: nothing to send.
    Check(StickProgram::Client, {22, 100, K::Empty, 0});
}

TEST(AxisConversion, TextsFollowTheRegionalSeparator)
{
    const Regional saved = Regional::Current();
    Regional::Current().Decimal = QLatin1Char(',');
    Regional::Current().Thousands = QLatin1Char('.');
    EXPECT_EQ(SimValue::Single(0.5f).Text(), QStringLiteral("0,5"));
    EXPECT_EQ(SimValue::Whole(-25).Text(), QStringLiteral("-25"));
    EXPECT_EQ(SimValue::Double(0.374).Text(), QStringLiteral("0,374"));
    EXPECT_EQ(SimValue().Text(), QString());
    Regional::Current() = saved;
}
