// The record decoder: where each field is read for 1, 2 and 4 engines, what
// the tick derives from them, and records it refuses whole.
#include <gtest/gtest.h>
#include <algorithm>
#include "RecordBuilder.h"
#include "client/state/AutopilotBoxes.h"
#include "client/state/RecordDecoder.h"
#include "common/link/RecordField.h"

namespace {

using F = Link::RecordField;
using Decoder = RecordDecoder;

RecordFieldArray NoFields() { return RecordFieldArray(kRecordFieldCount, QString()); }

Decoder::Result Decode(const QString& text, const PanelState& state = {}, const Decoder::Context& c = {})
{
    auto r = Decoder::Decode(text, NoFields(), state, c);
    EXPECT_TRUE(r.Ok()) << r.Error().Message.toStdString();
    return r.Ok() ? *r : Decoder::Result{};
}

TEST(RecordDecoder, FieldsSitWhereTheEngineCountPutsThem)
{
    struct Case {
        int engines;
        int com1, lastEpr, firstFlag;
    };
    for (const Case& c : {Case{1, 79, 78, 245}, Case{2, 113, 112, 279}, Case{4, 181, 180, 347}}) {
        SCOPED_TRACE(c.engines);
        RecordBuilder b(c.engines);
        b.Set(F::IndicatedAirspeed, 250).Set(F::ApAltitude, 12000).Set(F::Com1, "121.5").Set(F::ApFlags1, 1);
        for (int e = 1; e <= c.engines; ++e)
            b.Engine(e, F::N1Rpm, 80 + e).Engine(e, F::Throttle, 40);
        const auto r = Decode(b.Text());
        EXPECT_EQ(r.State.LiveEngineCount, c.engines);
        EXPECT_FLOAT_EQ(r.State.CurrentIAS, 250);
        EXPECT_FLOAT_EQ(r.State.ApAltitude, 12000);
        EXPECT_FLOAT_EQ(r.State.Com1Freq, 121.5f);
        EXPECT_EQ(r.Fields[static_cast<size_t>(c.com1)], "121.5");
        for (int e = 1; e <= c.engines; ++e)
            EXPECT_FLOAT_EQ(r.State.EngN1[static_cast<size_t>(e)], 80 + e);
        // Every engine's EPR target is the client's, from its throttle.
        for (int e = 1; e <= c.engines; ++e)
            EXPECT_TRUE(r.Fields[static_cast<size_t>(78 + 34 * (e - 1))].startsWith("59.1"));
        EXPECT_TRUE(r.Fields[static_cast<size_t>(c.lastEpr)].startsWith("59.1"));
        EXPECT_EQ(r.Fields[static_cast<size_t>(c.firstFlag)], "1");
        EXPECT_EQ(r.Fields[static_cast<size_t>(c.firstFlag + 1)], "0");
    }
}

TEST(RecordDecoder, AltitudeIsCorrectedWithThePreviousRecordsSettings)
{
    const auto first = Decode(RecordBuilder().Set(F::AltitudeSet, 1013).Set(F::BaroSetting, 1003).Text());
    const auto second = Decode(RecordBuilder().Set(F::Altitude, 1000).Text(), first.State);
    EXPECT_FLOAT_EQ(second.State.CurrentAlt, 1270);
    EXPECT_EQ(second.Fields[6], "1270");
    EXPECT_FLOAT_EQ(first.State.AltitudeSetInHg, 29.92f);
}

// A setting or a pressure the record does not carry (0: the simulator
// gives none) corrects nothing; with both the altitude moves once.
TEST(RecordDecoder, AltitudeIsCorrectedOnlyByASettingAndAPressureTheRecordCarries)
{
    const struct {
        float setting, pressure, shown;
    } cases[] = {{1013, 1003, 3270}, {0, 1013.25f, 3000}, {1013, 0, 3000}, {0, 0, 3000}, {1013, 1013, 3000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << ", pressure " << c.pressure);
        const QString record = RecordBuilder()
                                   .Set(F::Altitude, 3000)
                                   .Set(F::AltitudeSet, c.setting)
                                   .Set(F::BaroSetting, c.pressure)
                                   .Text();
        const auto first = Decode(record);
        const auto second = Decode(record, first.State);
        EXPECT_FLOAT_EQ(second.State.CurrentAlt, c.shown);
        EXPECT_EQ(second.Fields[6], QString::number(c.shown));
    }
}

TEST(RecordDecoder, AutopilotWordsUnpackIntoFlagsAndTheirPositions)
{
    const auto r = Decode(RecordBuilder().Set(F::ApFlags1, 34).Set(F::ApFlags3, 255).Text());
    EXPECT_EQ(r.State.Ap.ApHoldAlt, 1);
    EXPECT_EQ(r.State.Ap.ApHoldHeading, 1);
    EXPECT_EQ(r.State.Ap.ApToga, 1);
    QString word1;
    for (int p = 245; p <= 252; ++p)
        word1 += r.Fields[static_cast<size_t>(p)];
    EXPECT_EQ(word1, "01000100");
    // Mach hold and the wing leveller have no bit.
    EXPECT_EQ(r.Fields[264], "0");
    EXPECT_EQ(r.Fields[270], "0");
    EXPECT_EQ(r.Fields[266], "1");
    // Only the low byte counts.
    const auto high = Decode(RecordBuilder().Set(F::ApFlags1, 256).Text());
    for (int k = 0; k < 26; ++k)
        EXPECT_EQ(high.State.Ap.At(k), 0) << k;
}

TEST(RecordDecoder, SmoothingFollowsAndJumpsAcrossNorth)
{
    // A panel past its first record.
    PanelState running;
    running.SmoothingStarted = true;
    PanelState s = running;
    s.Heading = 359;
    s.HeadingSmooth = 359;
    s.SmoothSlow = 0.1f;
    s.Heading = 1;
    Decoder::Smooth(s);
    EXPECT_FLOAT_EQ(s.HeadingSmooth, 1);  // jumped, no sweep through 180
    PanelState w = running;
    w.Heading = -5;
    Decoder::Smooth(w);
    EXPECT_FLOAT_EQ(w.HeadingSmooth, 359.5f);
    for (auto [ball, deflection] : {std::pair{200.0f, 18.0f}, {-1.0f, 0.0f}, {-300.0f, -18.0f}}) {
        PanelState b = running;
        b.Ball = ball;
        Decoder::Smooth(b);
        EXPECT_FLOAT_EQ(b.BallDeflection, deflection) << ball;
    }
    PanelState p = running;
    p.Pitch = 10;
    Decoder::Smooth(p);
    EXPECT_FLOAT_EQ(p.PitchSmooth, 3.5f);
}

// A panel is built anew at every answer of the server: its first record
// shows the flight as it is, not the smoothed values travelling from 0.
TEST(RecordDecoder, APanelsFirstRecordIsShownAsItIs)
{
    const QString record = RecordBuilder()
                               .Set(F::Altitude, 3050)
                               .Set(F::IndicatedAirspeed, 95)
                               .Set(F::Heading, 240)
                               .Set(F::Pitch, -4)
                               .Set(F::Bank, 25)
                               .Text();
    const auto first = Decode(record);
    EXPECT_FLOAT_EQ(first.State.AltSmooth, 3050);
    EXPECT_FLOAT_EQ(first.State.IasSmooth, 95);
    EXPECT_FLOAT_EQ(first.State.HeadingSmooth, 240);
    EXPECT_FLOAT_EQ(first.State.PitchSmooth, -4);
    EXPECT_FLOAT_EQ(first.State.BankSmooth, 25);
    // Later records are smoothed from there.
    const auto second = Decode(RecordBuilder().Set(F::Altitude, 3150).Set(F::Heading, 250).Text(), first.State);
    EXPECT_FLOAT_EQ(second.State.AltSmooth, 3100);
    EXPECT_FLOAT_EQ(second.State.HeadingSmooth, 241);
}

TEST(RecordDecoder, RadiosAreShownOnlyWhenTheyDifferAndAreNotHeld)
{
    Decoder::Context c;
    c.RadioFrequencies[0] = 118.0f;
    c.RadioFrequencies[9] = 119.0f;
    struct Case {
        const char* com1;
        const char* com1Standby;
        const char* indicator5;
        std::vector<Decoder::RadioWrite> writes;
    };
    const Case cases[] = {
        {"118", "119", "0", {}},
        // Other digits of the same frequency are shown again.
        {"118.00", "119.00", "0", {{0, 0, 0, "118.00"}}},
        {"121.5", "120", "0", {{0, 0, 0, "121.5"}, {0, 1, -1, "120"}}},
        {"121.5", "119", "1", {}},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.com1);
        PanelState previous;
        previous.Indicators[5] = x.indicator5;
        const auto r =
            Decode(RecordBuilder().Set(F::Com1, x.com1).Set(F::Com1Standby, x.com1Standby).Set(F::Nav1, "0").Text(),
                   previous, c);
        std::vector<Decoder::RadioWrite> com1;
        for (const auto& w : r.Do.Radios)
            if (w.Display == 0)
                com1.push_back(w);
        EXPECT_EQ(com1, x.writes);
    }
}

// The server keeps the ADF's standby frequency itself and sends it in every
// record; the ADF box's standby line shows it as the other radios' do.
TEST(RecordDecoder, TheAdfStandbyIsShownOnTheAdfBoxsStandbyLine)
{
    Decoder::Context c;
    c.RadioFrequencies[3] = 335.0f;
    c.RadioFrequencies[12] = 201.0f;
    struct Case {
        const char* standby;
        std::vector<Decoder::RadioWrite> writes;
    };
    const Case cases[] = {
        {"201", {}},
        {"200", {{3, 1, -1, "200"}}},
        {"415.5", {{3, 1, -1, "415.5"}}},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.standby);
        const auto r = Decode(RecordBuilder().Set(F::Adf, "335").Set(F::AdfStandby, x.standby).Text(), {}, c);
        std::vector<Decoder::RadioWrite> adf;
        for (const auto& w : r.Do.Radios)
            if (w.Display == 3)
                adf.push_back(w);
        EXPECT_EQ(adf, x.writes);
        // As the other radios' values, taken when the box is written.
        EXPECT_FLOAT_EQ(r.State.AdfStandbyFreq, x.writes.empty() ? 0 : QString(x.standby).toFloat());
    }
}

TEST(RecordDecoder, ActionsFollowTheirFieldsChanges)
{
    PanelState previous;
    Decoder::Context c;
    c.FlapStep = 2048;
    const auto same = Decode(RecordBuilder()
                                 .Set(F::FlapDetentIncrement, 2048)
                                 .Set(F::BatterySwitch, 1)
                                 .Set(F::SwitchState5, 1)
                                 .Set(F::PanelLights, 0)
                                 .Text(),
                             previous, c);
    EXPECT_FALSE(same.Do.FlapStepChanged);
    EXPECT_FALSE(same.Do.BatteryChanged);
    EXPECT_FALSE(same.Do.NdModeChanged);
    EXPECT_FALSE(same.Do.PanelLightsChanged);

    const auto changed = Decode(RecordBuilder()
                                    .Set(F::FlapDetentIncrement, 4096)
                                    .Set(F::BatterySwitch, 0)
                                    .Set(F::SwitchState5, 3)
                                    .Set(F::PanelLights, 1)
                                    .Text(),
                                previous, c);
    EXPECT_TRUE(changed.Do.FlapStepChanged);
    EXPECT_EQ(changed.Do.NewFlapStep, 4096);
    EXPECT_TRUE(changed.Do.BatteryChanged);
    EXPECT_EQ(changed.State.BatterySwitch, 0);
    EXPECT_TRUE(changed.Do.NdModeChanged);
    EXPECT_EQ(changed.Do.NdModeText, "3");
    EXPECT_TRUE(changed.Do.PanelLightsChanged);
    EXPECT_EQ(changed.State.PanelLightsShown, 1);

    // The master follows its own ND; the mode names a file, so only 1 to 7.
    c.IsMaster = true;
    EXPECT_FALSE(Decode(RecordBuilder().Set(F::SwitchState5, 3).Text(), previous, c).Do.NdModeChanged);
    c.IsMaster = false;
    for (const char* mode : {"8", "0", "3a", "../x", "-1"})
        EXPECT_FALSE(Decode(RecordBuilder().Set(F::SwitchState5, mode).Text(), previous, c).Do.NdModeChanged) << mode;
}

TEST(RecordDecoder, OnlyTheMasterTakesANewActiveWaypoint)
{
    Decoder::Context c;
    c.IsMaster = true;
    c.ActiveWaypoint = "EHAM";
    EXPECT_FALSE(Decode(RecordBuilder().Set(F::ActiveWaypoint, "").Text(), {}, c).Do.NewActiveWaypoint);
    EXPECT_FALSE(Decode(RecordBuilder().Set(F::ActiveWaypoint, "EHAM").Text(), {}, c).Do.NewActiveWaypoint);
    const auto r = Decode(RecordBuilder().Set(F::ActiveWaypoint, "SPY").Text(), {}, c);
    EXPECT_TRUE(r.Do.NewActiveWaypoint);
    EXPECT_EQ(r.Do.ActiveWaypoint, "SPY");
    c.IsMaster = false;
    EXPECT_FALSE(Decode(RecordBuilder().Set(F::ActiveWaypoint, "SPY").Text(), {}, c).Do.NewActiveWaypoint);
}

TEST(RecordDecoder, FlightDirectorParksWhenItGoesOff)
{
    const auto on = Decode(RecordBuilder().Set(F::FdActive, 1).Set(F::FdPitch, 5).Set(F::FdBank, -10).Text());
    EXPECT_FLOAT_EQ(on.State.FdPitch, 5);
    EXPECT_FLOAT_EQ(on.State.FdBank, -10);
    const auto off = Decode(RecordBuilder().Set(F::FdActive, 0).Set(F::FdPitch, 7).Text(), on.State);
    EXPECT_EQ(off.State.FdActiveLast, 0);
    EXPECT_FLOAT_EQ(off.State.FdBank, -10);
    // 100 pitch, smoothed a tenth of the way from where it was.
    EXPECT_FLOAT_EQ(off.State.FdPitchSmooth, on.State.FdPitchSmooth + (100 - on.State.FdPitchSmooth) * 0.1f);
}

TEST(RecordDecoder, TextsArePlainAndIdentsFixedWidth)
{
    const auto r = Decode(RecordBuilder()
                              .Set(F::Nav1Ident, "AMSTERDAM")
                              .Set(F::AdfIdent, "X")
                              .Set(F::RollEngagedMode, QString("HDG\x01SEL") + QChar(0x7f))
                              .Text());
    EXPECT_EQ(r.State.Nav1Ident, "AMSTE");
    EXPECT_EQ(r.State.AdfIdent, "X  ");
    EXPECT_EQ(r.State.RollEngagedMode, "HDGSEL");
}

TEST(RecordDecoder, ABadRecordIsRefusedWhole)
{
    const QString good = RecordBuilder().Text();
    QStringList words = RecordBuilder().Words();
    const auto with = [](QStringList w, int p, const QString& text) {
        w[p] = text;
        return w.mid(1).join(' ') + ' ';
    };
    QString many = "Data 1";
    for (int i = 0; i < 520; ++i)
        many += " 0";
    many += " end ";
    struct Case {
        const char* what;
        QString text;
    };
    const Case cases[] = {
        {"no end", good.left(good.size() - 5)},
        {"cut at 2048 bytes", RecordBuilder(4).Text().left(300)},
        {"not a number", with(words, 16, "fast")},
        {"empty field", with(words, 10, "")},
        {"over 512 words", many},
        {"no engines", with(words, 2, "0")},
        {"five engines", with(words, 2, "5")},
        {"empty", ""},
        {"binary", QString::fromLatin1("\x01\x02\xff Data \x7f end ")},
        {"no Data", "Daten 1 2 3 end "},
        {"short for its engines", "Data 2 0 0 end "},
    };
    PanelState previous;
    previous.CurrentIAS = 123;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = Decoder::Decode(c.text, NoFields(), previous, {});
        EXPECT_FALSE(r.Ok());
        EXPECT_FALSE(r.Error().Message.isEmpty());
    }
    // Words before "Data" are passed over.
    const auto r = Decoder::Decode("junk words " + good, NoFields(), previous, {});
    EXPECT_TRUE(r.Ok());
}

TEST(RecordDecoder, WordsBeyondEndKeepEarlierTexts)
{
    RecordFieldArray fields = NoFields();
    fields[300] = "kept";
    const auto r = Decoder::Decode(RecordBuilder().Text() + "more words", fields, {}, {});
    ASSERT_TRUE(r.Ok());
    EXPECT_EQ(r->Fields[300], "kept");
    EXPECT_EQ(r->Fields[0], "0");
    EXPECT_EQ(r->Fields[1], "Data");
}

TEST(AutopilotBoxesText, TheSelectedHeadingShowsInWholeDegrees)
{
    PanelState s;
    const struct {
        float heading;
        const char* text;
    } cases[] = {{90.00002f, "90"}, {359.6f, "360"}, {0, "0"}};
    for (const auto& c : cases) {
        s.ApHeading = c.heading;
        const AutopilotBoxes b = AutopilotBoxes::From(s, QStringLiteral("CLIMB"));
        const auto box = std::find_if(b.Texts.begin(), b.Texts.end(),
                                      [](const auto& t) { return t.first == QLatin1String("txtMcpHdg"); });
        ASSERT_NE(box, b.Texts.end());
        EXPECT_EQ(box->second, QLatin1String(c.text)) << c.heading;
    }
}

}  // namespace
