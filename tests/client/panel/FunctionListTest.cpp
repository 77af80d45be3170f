// The control-lights function list: rows of caption, code and box, looked
// up by code as a number.
#include "client/panel/FunctionList.h"
#include <gtest/gtest.h>

namespace {

TEST(FunctionList, CaptionsByCodeFirstRowWins)
{
    const FunctionList list = FunctionList::Parse("\"PARK BRK\",3,\"\"\r\n\"SPOILER\",\" 5 \",\"\"\r\n"
                                                  "\"SEAT BELT\",abc,\"\"\r\n\"AGAIN\",3.0,\"7\"\r\n");
    EXPECT_EQ(list.Error, "");
    ASSERT_EQ(list.Rows.size(), 4u);
    EXPECT_EQ(list.Rows[3].Box, "7");
    struct Case {
        double code;
        std::optional<QString> caption;
    };
    for (const Case& c : {Case{3, "PARK BRK"}, Case{5, "SPOILER"}, Case{4, std::nullopt}, Case{0, std::nullopt}})
        EXPECT_EQ(list.Caption(c.code), c.caption) << c.code;
}

TEST(FunctionList, ABrokenLastRowIsLeftOut)
{
    const FunctionList list = FunctionList::Parse("\"PARK BRK\",3,\"\"\r\n\"SPOILER\",5");
    EXPECT_EQ(list.Rows.size(), 1u);
    EXPECT_FALSE(list.Error.isEmpty());
    EXPECT_EQ(FunctionList::Parse("").Rows.size(), 0u);
}

} // namespace
