#include <gtest/gtest.h>

#include "client/designers/DesignerFields.h"

namespace {

TEST(DesignerFields, TheNeedleBoxIsBroughtIntoTheGaugesNeedles)
{
    struct Case {
        const char* text;
        int needles;
        int needle;
    };
    const Case cases[] = {
        {"2", 4, 2}, {"9", 4, 3}, {"-1", 4, 0}, {"abc", 4, 0}, {"", 4, 0}, {"0", 0, -1}, {"3", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DesignerFields::BoxNeedle(QString::fromLatin1(c.text), c.needles), c.needle) << c.text;
}

TEST(DesignerFields, ATypedNeedlePastTheLastShowsTheLastNeedlesNumber)
{
    struct Case {
        const char* typed;
        int needles;
        int needle;
        const char* shown;
    };
    const Case cases[] = {
        {"1", 3, 1, "1"}, {"7", 3, 2, "2"}, {"12x", 20, 12, "12"}, {"x", 3, 0, "0"}, {"", 3, 0, "0"},
    };
    for (const Case& c : cases) {
        QString shown;
        EXPECT_EQ(DesignerFields::TypedNeedle(QString::fromLatin1(c.typed), c.needles, shown), c.needle) << c.typed;
        EXPECT_EQ(shown, QString::fromLatin1(c.shown)) << c.typed;
    }
}

TEST(DesignerFields, ANeedlesParameterSelectsItsItemOrElseTheLast)
{
    const std::vector<DesignerDataItem> items = {
        {QStringLiteral("N1"), 10}, {QStringLiteral("N2"), 11}, {QStringLiteral("EGT"), 12}};
    EXPECT_EQ(DesignerFields::DataItem(items, QStringLiteral("11")), 1);
    EXPECT_EQ(DesignerFields::DataItem(items, QStringLiteral("99")), 2);
    EXPECT_EQ(DesignerFields::DataItem(items, QStringLiteral("none")), 2);
    EXPECT_EQ(DesignerFields::DataItem({}, QStringLiteral("11")), -1);
}

}  // namespace
