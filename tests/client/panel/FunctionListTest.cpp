// The control-lights function list: rows of caption, code and box, looked
// up by code as a number.
#include <gtest/gtest.h>
#include <map>
#include "client/panel/FunctionList.h"
#include "client/state/ClientGlobals.h"

namespace {

TEST(FunctionList, CaptionsByCodeFirstRowWins)
{
    const FunctionList list = FunctionList::Parse(
        "\"PARK BRK\",3,\"\"\r\n\"SPOILER\",\" 5 \",\"\"\r\n"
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

// Which function each box of the bar shows, as the box table and the caption
// list keep it from one build to the next.
TEST(FunctionList, BoxesTakeTheirFunctionsIntoTheBoxTable)
{
    using Row3 = std::array<QString, 3>;
    const Row3 earlier = {"OLD", "1", "x"};
    const QByteArray base = "\"PARK BRK\",3,\"\"\r\n\"SPOILER\",\"5\",\"\"\r\n\"DUPLICATE\",3,\"\"\r\n";
    struct Case {
        const char* what;
        QByteArray extraRows;
        std::map<int, double> codes;  // boxes not named store 99, which no row has
        int boxesRead;                // fewer than 18: the file broke in the box items
        std::map<int, Row3> table;    // every other row keeps what it held
        std::map<int, QString> captions;
        QString error;
        int invert;
    };
    const std::vector<Case> cases = {
        {"a box takes the first row of its code",
         "",
         {{3, 3}, {5, 5}},
         18,
         {{3, {"PARK BRK", "3", "3"}}, {5, {"SPOILER", "5", "5"}}},
         {{3, "PARK BRK"}, {5, "SPOILER"}},
         "",
         1},
        {"two boxes of one code: the row only under the later",
         "",
         {{2, 3}, {6, 3}},
         18,
         {{6, {"PARK BRK", "3", "6"}}},
         {{2, "PARK BRK"}, {6, "PARK BRK"}},
         "",
         1},
        {"no box with a listed code: nothing changes", "", {}, 18, {}, {}, "", 1},
        {"a file broken in the box items: captions only", "", {{0, 5}}, 1, {}, {{0, "SPOILER"}}, "", 7},
        {"a number the list file gave names a box",
         "\"GPU\",8,\" 2 \"\r\n",
         {},
         18,
         {{2, {"GPU", "8", " 2 "}}},
         {},
         "",
         1},
        {"a box index past the last box stops", "\"GPU\",8,18\r\n", {}, 18, {}, {}, "Subscript out of range", 7},
        {"a negative box index stops", "\"GPU\",8,-1\r\n", {}, 18, {}, {}, "Subscript out of range", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClientGlobals g;
        g.CntlsBoxTable.fill(earlier);
        for (int16_t box = 0; box < 18; ++box) {
            g.Eng.SetAnnCapID(box);
            g.Eng.SetAnnCaptions("old");
        }
        g.CntlsInvertColors = 7;
        FunctionList list = FunctionList::Parse(base + c.extraRows);
        ASSERT_EQ(list.Error, "");
        std::vector<double> codes(size_t(c.boxesRead), 99);
        for (const auto& [box, code] : c.codes)
            codes[size_t(box)] = code;
        const bool complete = c.boxesRead == 18;
        EXPECT_EQ(list.AssignBoxes(codes, complete, complete ? std::optional<int>(1) : std::nullopt, g), c.error);
        for (int row = 0; row < 18; ++row) {
            const auto want = c.table.find(row);
            EXPECT_EQ(g.CntlsBoxTable[size_t(row)], want == c.table.end() ? earlier : want->second) << row;
            const auto caption = c.captions.find(row);
            g.Eng.SetAnnCapID(int16_t(row));
            EXPECT_EQ(g.Eng.AnnCaptions(), caption == c.captions.end() ? "old" : caption->second) << row;
        }
        EXPECT_EQ(g.CntlsInvertColors, c.invert);
    }
}

}  // namespace
