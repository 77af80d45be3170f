#include <gtest/gtest.h>

#include "common/classic/RuntimeError.h"
#include "common/link/RecordField.h"
#include "common/link/RecordText.h"
#include "common/link/RecordWords.h"

namespace {

using namespace Link;
using F = RecordField;

TEST(RecordFieldTable, PositionsFollowTheEngineBlocks)
{
    const struct {
        RecordField field;
        int blocks, engine, position;
    } cases[] = {
        {F::Tag, 1, 1, 1},
        {F::EngineCount, 4, 1, 2},
        {F::IndicatedAirspeed, 1, 1, 16},
        {F::IndicatedAirspeed, 4, 1, 16},  // before the blocks nothing moves
        {F::FuelWeightPerGallon, 3, 1, 44},
        {F::Epr, 1, 1, 45},
        {F::N1Rpm, 2, 2, 80},
        {F::EprTarget, 4, 4, 180},
        {F::EngineReserved1, 2, 2, 104},
        {F::Com1, 1, 1, 79},
        {F::Com1, 2, 1, 113},
        {F::Com1, 4, 3, 181},  // the engine only counts inside the blocks
        {F::ApFlags1, 2, 1, 162},
        {F::TimeHours, 1, 1, 145},
        {F::ActiveWaypoint, 1, 1, 188},
        {F::Indicator20, 1, 1, 243},
        {F::FlapDetentIncrement, 4, 1, 346},
        {F::End, 1, 1, 245},
        {F::End, 2, 1, 279},
        {F::End, 4, 1, 347},
        {F::N1Rpm, 2, 3, -1},  // no third block
        {F::N1Rpm, 2, 0, -1},
        {F::Com1, 0, 1, -1},  // the record carries 1 to 4 blocks
        {F::Com1, 5, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordFieldNumber(c.field, c.blocks, c.engine), c.position)
            << static_cast<int>(c.field) << " with " << c.blocks << " blocks, engine " << c.engine;
    EXPECT_EQ(RecordWordCount(1), 245);
    EXPECT_EQ(RecordWordCount(2), 279);
    EXPECT_EQ(RecordWordCount(4), 347);
}

// A two-engine record written word by word as the server's groups do, with
// a decimal comma, split again as the client does.
TEST(RecordText, ValuesArriveInTheirFields)
{
    constexpr int blocks = 2;
    auto at = [](RecordField f, int engine = 1) { return RecordFieldNumber(f, blocks, engine); };
    std::string words;
    RecordWords w(words, ',');
    const int last = RecordWordCount(blocks);
    for (int p = 2; p < last; ++p) {
        if (p == at(F::EngineCount))
            w.Integer(blocks);
        else if (p == at(F::Latitude))
            w.Single(52.309f);
        else if (p == at(F::Altitude))
            w.Double(1234.5);
        else if (p == at(F::IndicatedAirspeed))
            w.Single(250);
        else if (p == at(F::N1Rpm, 1))
            w.Single(85.5f);
        else if (p == at(F::N1Rpm, 2))
            w.Single(-0.25f);
        else if (p == at(F::Nav1Ident))
            w.Text(std::string_view());  // an empty ident leaves an empty word
        else if (p == at(F::TimeHours)) {
            w.Text(std::string_view("12 30 05"));  // three words in one text
            p += 2;
        } else if (p == at(F::ActiveWaypoint))
            w.Text(std::string_view("EHAM"));
        else
            w.Integer(p);
    }
    const QByteArray record = WriteRecord({words});
    ASSERT_TRUE(record.startsWith("Data 2 ")) << record.left(40).toStdString();
    ASSERT_TRUE(record.endsWith(" end "));

    const auto fields = SplitRecord(QString::fromLatin1(record));
    ASSERT_TRUE(fields) << fields.Error().Message.toStdString();
    EXPECT_EQ(fields->Last(), 279);
    const struct {
        int position;
        QString word;
    } expected[] = {
        {0, "0"},
        {1, "Data"},
        {at(F::EngineCount), "2"},
        {at(F::EngineType), "3"},
        {at(F::Latitude), "52,309"},
        {at(F::Altitude), "1234,5"},
        {at(F::IndicatedAirspeed), "250"},
        {at(F::N1Rpm, 1), "85,5"},
        {at(F::N1Rpm, 2), "-0,25"},
        {at(F::Nav1Ident), ""},
        {at(F::Nav2Ident), QString::number(at(F::Nav2Ident))},
        {at(F::TimeHours), "12"},
        {at(F::TimeSeconds), "05"},
        {at(F::GmtTime), QString::number(at(F::GmtTime))},
        {at(F::ActiveWaypoint), "EHAM"},
        {at(F::FlapDetentIncrement), "278"},
        {at(F::End), "end"},
        {280, ""},
    };
    for (const auto& e : expected)
        EXPECT_EQ(fields->At(e.position), e.word) << e.position;
}

TEST(RecordText, NumberWordsTakeTheClassicForms)
{
    const struct {
        float value;
        QChar separator;
        const char* text;
    } singles[] = {
        {0, '.', "0"},
        {-0.0f, '.', "0"},
        {250, ',', "250"},
        {52.309f, ',', "52,309"},
        {-1.5f, '.', "-1.5"},
        {0.1f, '.', "0.1"},
        {1e-5f, '.', "1E-05"},
        {9999999, '.', "9999999"},
        {1.5e7f, '.', "1.5E+07"},
        {12345678, ',', "1,234568E+07"},
        {123456.7f, ',', "123456,7"},
        {0.0001f, '.', "0.0001"},
    };
    for (const auto& c : singles) {
        std::string out;
        AppendSingleText(out, c.value, c.separator);
        EXPECT_EQ(out, c.text) << c.value;
    }
    std::string out;
    AppendDoubleText(out, 1234.5, ',');
    EXPECT_EQ(out, "1234,5");
    out.clear();
    AppendDoubleText(out, 0.1, '.');
    EXPECT_EQ(out, "0.1");
}

TEST(RecordText, SplittingFindsDataAndStopsAtEnd)
{
    const struct {
        const char* text;
        int last;  // position of "end"
        const char* lastButOne;
    } cases[] = {
        {"Data 1 end ", 3, "1"},       {"Data 1 end", 3, "1"},  // "end" needs no blank after it
        {"p3 Xq Data 1 end ", 3, "1"},                          // words before "Data" are skipped
        {"Data 1 end 9 9 9 ", 3, "1"},                          // and words after "end" ignored
        {"Data 1  end ", 4, ""},                                // two blanks: an empty word
        {"Data end ", 2, "Data"},      {"DataData Data 7 end ", 3, "7"},
    };
    for (const auto& c : cases) {
        const auto r = SplitRecord(QString::fromLatin1(c.text));
        ASSERT_TRUE(r) << c.text << ": " << r.Error().Message.toStdString();
        EXPECT_EQ(r->Last(), c.last) << c.text;
        EXPECT_EQ(r->At(c.last - 1), c.lastButOne) << c.text;
    }
}

TEST(RecordText, RefusesRecordsTheFieldArrayCannotHold)
{
    auto words = [](int count) {
        QString text = QStringLiteral("Data ");
        for (int i = 2; i < count; ++i)
            text += QStringLiteral("1 ");
        return text + QStringLiteral("end ");
    };
    ASSERT_TRUE(SplitRecord(words(512)));
    EXPECT_EQ(SplitRecord(words(512))->Last(), 512);

    const struct {
        QString text;
        int error;
    } bad[] = {
        {QString(), ErrInvalidCall},
        {QStringLiteral("Xterm"), ErrInvalidCall},
        {QStringLiteral("data 1 end "), ErrInvalidCall},
        {QStringLiteral("1 2 3 "), ErrInvalidCall},
        {QStringLiteral("Data"), ErrSubscript},  // nothing after it
        {QStringLiteral("x Data"), ErrSubscript},
        {QStringLiteral("Data "), ErrSubscript},
        {QStringLiteral("Data 1 2"), ErrSubscript},  // the words run out before "end"
        {QStringLiteral("Data 1 2 "), ErrSubscript},
        {QStringLiteral("Data 1 endx "), ErrSubscript},
        {words(513), ErrSubscript},  // "end" beyond 512
        {QString(100000, ' '), ErrInvalidCall},
        {QStringLiteral("Data ") + QString(100000, ' '), ErrSubscript},
    };
    for (const auto& b : bad) {
        const auto r = SplitRecord(b.text);
        ASSERT_FALSE(r) << b.text.left(40).toStdString();
        EXPECT_EQ(r.Error().Number, b.error) << b.text.left(40).toStdString();
        EXPECT_FALSE(r.Error().Message.isEmpty());
    }
}

}  // namespace
