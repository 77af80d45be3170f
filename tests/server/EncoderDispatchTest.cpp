#include "CommandItems.h"
#include "DispatchTestSupport.h"

using namespace Commands;

namespace {

using EncoderDispatch = DispatchTest;

CycleState& S() { return Cycle(); }

TEST_F(EncoderDispatch, CircularStepsShow360ForOneStep)
{
    const struct {
        float from, steps, to;
    } rows[] = {{359, 1, 360}, {360, 1, 0}, {360, -1, 0}, {0, -1, 359}, {350, 15, 365}, {10, -15, 355}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.from << " by " << r.steps);
        Fresh();
        S().RadioValues[RadioSlot::AdfCard] = r.from;
        modMain::SetEncoderValues(RunObjects(), 0, r.steps);
        EXPECT_EQ(S().RadioValues[RadioSlot::AdfCard], r.to);
        EXPECT_TRUE(Writes().isEmpty());
    }
}

TEST_F(EncoderDispatch, RadioStepsKeepTheirBands)
{
    const auto nav1 = [](float f) { return [f] { S().RadioValues[RadioSlot::Nav1] = f; }; };
    const DispatchCase cases[] = {
        {"ADF by 100 wraps from the top",
         [] { S().RadioValues[RadioSlot::Adf1] = 950; },
         Item::Encoder(EncoderCode::Adf1By100, "1"),
         {"WRITE 034C 00 02", "WRITE 0356 00 00"}},
        {"ADF by 1 stops at the bottom",
         [] { S().RadioValues[RadioSlot::Adf1] = 200; },
         Item::Encoder(EncoderCode::Adf1By1, "-1"),
         {"WRITE 034C 00 02", "WRITE 0356 00 00"}},
        {"NAV1 50 kHz up from the top",
         nav1(117.95f),
         Item::Encoder(EncoderCode::Nav1By50kHz, "1"),
         {"WRITE 0350 00 08"}},
        {"NAV1 50 kHz up to the top",
         nav1(117.90f),
         Item::Encoder(EncoderCode::Nav1By50kHz, "1"),
         {"WRITE 0350 95 17"}},
        {"NAV1 50 kHz down near the top",
         nav1(117.90f),
         Item::Encoder(EncoderCode::Nav1By50kHz, "-1"),
         {"WRITE 0350 85 17"}},
        {"NAV1 50 kHz down at the bottom",
         nav1(108.0f),
         Item::Encoder(EncoderCode::Nav1By50kHz, "-1"),
         {"WRITE 0350 00 08"}},
        {"NAV1 MHz up from 117",
         nav1(117.30f),
         Item::Encoder(EncoderCode::Nav1MHz, "1"),
         {"WRITE 0350 00 08"},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::Nav1], 108); }},
        {"NAV1 MHz down from 117", nav1(117.30f), Item::Encoder(EncoderCode::Nav1MHz, "-1"), {"WRITE 0350 30 16"}},
        {"NAV1 MHz down below the band",
         nav1(108.50f),
         Item::Encoder(EncoderCode::Nav1MHz, "-1"),
         {"WRITE 0350 00 08"}},
        {"NAV2 standby 50 kHz",
         [] { S().RadioValues[RadioSlot::Nav2Standby] = 110.0f; },
         Item::Encoder(EncoderCode::Nav2StandbyBy50kHz, "-1"),
         {"WRITE 3120 95 09"}},
        {"COM1 fraction wraps up within the MHz",
         [] { S().RadioValues[RadioSlot::Com1] = 118.97f; },
         Item::Encoder(EncoderCode::Com1Fraction, "1"),
         {"WRITE 034E 00 18"},
         [] { EXPECT_FLOAT_EQ(S().RadioValues[RadioSlot::Com1], 118.97f); }},
        {"COM1 fraction wraps down within the MHz",
         [] { S().RadioValues[RadioSlot::Com1] = 118.0f; },
         Item::Encoder(EncoderCode::Com1Fraction, "-1"),
         {"WRITE 034E 97 18"}},
        {"COM2 standby MHz",
         [] { S().RadioValues[RadioSlot::Com2Standby] = 121.5f; },
         Item::Encoder(EncoderCode::Com2StandbyMHz, "-2"),
         {"WRITE 311C 50 19"}},
        {"VOR2 course",
         [] { S().RadioValues[RadioSlot::Nav2Obs] = 359; },
         Item::Encoder(EncoderCode::Vor2Course, "1"),
         {"WRITE 0C5E 68 01"}},
    };
    RunAll(cases);
}

// One item per data cycle: the cycle puts back what was written.
TEST_F(EncoderDispatch, ComChannelStepsWalkThe25kHzChannels)
{
    S().RadioValues[RadioSlot::Com1] = 118.0f;
    QStringList written;
    for (int i = 0; i < 4; ++i) {
        modMain::SetEncoderValues(RunObjects(), 12, 1);
        written << Writes();
        S().RadioValues[RadioSlot::Com1] =
            100 + static_cast<float>(sim->image.U8(0x034F) >> 4) * 10 + (sim->image.U8(0x034F) & 15) +
            static_cast<float>((sim->image.U8(0x034E) >> 4) * 10 + (sim->image.U8(0x034E) & 15)) / 100;
    }
    EXPECT_EQ(written, QStringList({"WRITE 034E 02 18", "WRITE 034E 05 18", "WRITE 034E 07 18", "WRITE 034E 10 18"}));

    // Two items before the next cycle add up on the kept frequency.
    Fresh();
    S().RadioValues[RadioSlot::Com1] = 118.0f;
    Send(Item::Encoder(EncoderCode::Com1Channel, "1") + Item::Encoder(EncoderCode::Com1Channel, "1"));
    EXPECT_EQ(Writes(), QStringList({"WRITE 034E 02 18", "WRITE 034E 05 18"}));
    EXPECT_FLOAT_EQ(S().RadioValues[RadioSlot::Com1], 118.04f);
}

TEST_F(EncoderDispatch, NavFractionStepsCountOnceBetweenCycles)
{
    DispatchKept().Nav1Reading = 110.5f;
    S().RadioValues[RadioSlot::Nav1] = 110.5f;
    Send(Item::Encoder(EncoderCode::Nav1Fraction, "1") + Item::Encoder(EncoderCode::Nav1Fraction, "1"));
    EXPECT_EQ(Writes(), QStringList({"WRITE 0350 55 10", "WRITE 0350 55 10"}));
}

TEST_F(EncoderDispatch, AutopilotTargetsRoundWhatTheyWrite)
{
    const DispatchCase cases[] = {
        {"altitude to hundreds",
         [] { S().SimApValues[SimApSlot::Altitude] = 10040; },
         Item::Encoder(EncoderCode::SimApAltitude, "1"),
         {"WRITE 07D4 DB 7A 06 0C"},
         [] { EXPECT_EQ(S().SimApValues[SimApSlot::Altitude], 10140); }},
        {"vertical speed to tens",
         [] { S().SimApValues[SimApSlot::VertSpeed] = -1050; },
         Item::Encoder(EncoderCode::SimApVerticalSpeed, "1"),
         {"WRITE 07F2 F0 FB"}},
        {"heading across north",
         [] { S().SimApValues[SimApSlot::Heading] = 0; },
         Item::Encoder(EncoderCode::SimApHeadingToo, "-1"),
         {"WRITE 07CC 4A FF"}},
        {"altimeter from the kept setting",
         [] { S().ControlValues[ControlSlot::AltimeterSetting] = 1012; },
         Item::Encoder(EncoderCode::AltimeterSetting, "1"),
         {"WRITE 0330 50 3F"},
         [] { EXPECT_EQ(S().ControlValues[ControlSlot::AltimeterSetting], 1012); }},
        {"ASI pressure is kept only",
         [] { S().AsiPressureValue = 29.5f; },
         Item::Encoder(EncoderCode::AsiPressure, "-1"),
         {},
         [] { EXPECT_EQ(S().AsiPressureValue, 28.5f); }},
    };
    RunAll(cases);
}

TEST_F(EncoderDispatch, TransponderDigitsOnlyCountUp)
{
    const DispatchCase cases[] = {
        {"units 7 to 0",
         [] { S().RadioValues[RadioSlot::Transponder] = 1207; },
         Item::Encoder(EncoderCode::TransponderUnits, "1"),
         {"WRITE 0354 00 12"},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::Transponder], 1200); }},
        {"thousands 7 to 0",
         [] { S().RadioValues[RadioSlot::Transponder] = 7000; },
         Item::Encoder(EncoderCode::TransponderThousands, "1"),
         {"WRITE 0354 00 00"}},
        {"a step down still counts up",
         [] { S().RadioValues[RadioSlot::Transponder] = 7; },
         Item::Encoder(EncoderCode::TransponderTens, "-1"),
         {"WRITE 0354 17 00"},
         [] { EXPECT_EQ(S().RadioValues[RadioSlot::Transponder], 17); }},
    };
    RunAll(cases);
}

TEST_F(EncoderDispatch, CodesWithoutEffectReportNothing)
{
    Send(Item::Encoder(8, "1") + Item::Encoder(27, "1") + Item::Encoder(32, "1") + Item::Encoder(33, "1") +
         Item::Encoder(34, "1") + Item::Encoder(35, "1") + Item::Encoder(45, "1") + Item::Encoder(46, "1") +
         Item::Encoder(47, "1") + Item::Encoder(49, "1") + Item::Encoder(-1, "1") + Item::Encoder(999, "1"));
    EXPECT_TRUE(Writes().isEmpty());
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(S().ControlValues[ControlSlot::PanelSwap], 0);
}

}  // namespace
