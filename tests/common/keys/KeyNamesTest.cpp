#include <gtest/gtest.h>

#include "common/keys/KeyNames.h"

TEST(KeyNames, KeyCodeToTextJoinsShiftPrefixAndName)
{
    const struct {
        int keyCode;
        const char* text;
    } cases[] = {
        {1065, "A"},
        {1112, "F1"},
        {2065, "Shft-A"},
        {3112, "Ctrl-F1"},
        {4009, "Ctrl-Shft-TAB"},
        {5065, "Alt-A"},
        {6065, "Shft-Alt-A"},
        {7065, "Ctrl-Alt-A"},
        {8112, "Ctrl-Alt-F1"},
        {3107, "Ctrl-GREY + "},
        {1110, "GREY . "},
        {3188, "Ctrl-,"},
        {1096, "NUMPAD 0"},
        {1105, "NUMPAD 9"},
        {1127, "F16"},
        {1048, "0"},
        {1220, "\\"},
        {1222, "'"},
        {1223, "ANY"},
        {9065, "A"},  // no shift state beyond Shift+Ctrl+Alt has a prefix
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keyCode);
        EXPECT_EQ(KeyCodeToText(c.keyCode), QString::fromLatin1(c.text));
    }
}

TEST(KeyNames, ServerTableHasNoEntryFor223)
{
    EXPECT_EQ(KeyName(223), "ANY");
    EXPECT_EQ(KeyName(223, true), QString(QChar(0xDF)));
    EXPECT_EQ(KeyCodeToText(3223, true), QStringLiteral("Ctrl-") + QChar(0xDF));
    EXPECT_EQ(KeyName(107, true), "GREY + ");
}

TEST(KeyNames, UnnamedCodesGiveTheirAnsiCharacter)
{
    EXPECT_EQ(KeyName(90), "Z");
    EXPECT_EQ(KeyName(128), QString(QChar(0x20AC)));  // the euro sign of Windows-1252
    EXPECT_EQ(KeyName(256), "");
    EXPECT_EQ(KeyName(-1), "");
}
