#include <gtest/gtest.h>
#include "common/classic/Cp1252.h"

namespace {

TEST(Cp1252, EveryByteSurvivesARoundTrip)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const QString text = FromCp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(Cp1252, HighControlRangeMapsToTheCodePageCharacters)
{
    const struct {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019},
        {0x96, 0x2013}, {0x99, 0x2122}, {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0x41, 0x0041},
    };
    for (const auto& c : cases) {
        const QString text = FromCp1252(QByteArray(1, static_cast<char>(c.byte)));
        EXPECT_EQ(text, QString(QChar(c.unicode))) << int(c.byte);
        EXPECT_EQ(ToCp1252(QString(QChar(c.unicode))), QByteArray(1, static_cast<char>(c.byte))) << int(c.byte);
    }
}

TEST(Cp1252, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    // U+0080 is not the euro sign's byte; U+0100 and U+4E2D have no byte;
    // U+1F600 is one character written as two UTF-16 units.
    const QString text = QString(QChar(0x0080)) + QChar(0x0100) + QChar(0x4E2D) + QString::fromUcs4(U"\U0001F600") +
                         QChar(0xD800) + QStringLiteral("ok");
    EXPECT_EQ(ToCp1252(text), QByteArray("?????ok"));
}

}  // namespace
