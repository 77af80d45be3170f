// The data item catalogue, its lists, and the colour pairs of value labels.
#include <gtest/gtest.h>
#include <QComboBox>
#include <set>
#include "TestSupport.h"
#include "client/setupwindows/DataItemList.h"
#include "client/state/DataItemCatalogue.h"
#include "client/state/LabelColourPair.h"

namespace {

TEST(DataItemCatalogue, GroupsSlotsAndGaps)
{
    const auto& items = DataItemCatalogue::Items();
    EXPECT_EQ(items.size(), 195u);
    EXPECT_EQ(DataItemCatalogue::Group(false).size(), 161u);
    const auto engine = DataItemCatalogue::Group(true);
    ASSERT_EQ(engine.size(), 34u);
    for (size_t i = 0; i < engine.size(); ++i)
        EXPECT_EQ(engine[i].slot, 45 + static_cast<int>(i));
    std::set<int> seen;
    for (const auto& item : items) {
        EXPECT_TRUE(seen.insert(item.slot).second) << item.slot;
        EXPECT_GE(item.slot, 2);
        EXPECT_LE(item.slot, 270);
    }
    for (int gap : {0, 1, 128, 129, 130, 155, 157, 205, 224, 244, 271})
        EXPECT_EQ(DataItemCatalogue::Find(gap), nullptr) << gap;
    const std::pair<int, const char*> texts[] = {{2, "None"},
                                                 {16, "Indicated airspeed"},
                                                 {38, "Fuel: Aux Fuel L %"},
                                                 {44, "Fuel: Weight"},
                                                 {45, "Engines: EPR"},
                                                 {70, "Engines Reserved"},
                                                 {76, "Engines Reserved"},
                                                 {78, "Engines: EPR target"},
                                                 {124, "Fuel selector 2 (Vantrel"},
                                                 {156, "Baro_second"},
                                                 {213, "Battery_voltage"},
                                                 {270, "Ap Wing Leveler"}};
    for (const auto& [slot, text] : texts) {
        ASSERT_NE(DataItemCatalogue::Find(slot), nullptr) << slot;
        EXPECT_STREQ(DataItemCatalogue::Find(slot)->text, text);
    }
}

TEST(DataItemList, SortedWithoutRegardToCaseWithTheSlotAsItemData)
{
    QComboBox combo;
    FillDataItemList(&combo, false);
    FillDataItemList(&combo, false);
    ASSERT_EQ(combo.count(), 161);
    for (int i = 1; i < combo.count(); ++i)
        EXPECT_LE(combo.itemText(i - 1).compare(combo.itemText(i), Qt::CaseInsensitive), 0) << i;
    const int none = combo.findText("None");
    EXPECT_EQ(combo.itemData(none).toInt(), 2);
    // Without regard to case: "Ap Altitude" before "APP".
    EXPECT_LT(combo.findText("Ap Altitude"), combo.findText("APP"));
    for (int i = 0; i < combo.count(); ++i) {
        const int slot = combo.itemData(i).toInt();
        EXPECT_FALSE(slot >= 45 && slot <= 78) << slot;
        EXPECT_EQ(combo.itemText(i), QLatin1String(DataItemCatalogue::Find(slot)->text));
    }

    FillDataItemList(&combo, true);
    ASSERT_EQ(combo.count(), 34);
    // The seven "Engines Reserved" stand together, each with its own slot.
    const int first = combo.findText("Engines Reserved");
    QList<int> reserved;
    for (int i = first; i >= 0 && i < first + 7; ++i) {
        EXPECT_EQ(combo.itemText(i), "Engines Reserved");
        reserved << combo.itemData(i).toInt();
    }
    EXPECT_EQ(reserved, (QList<int>{70, 71, 72, 73, 74, 75, 76}));
}

TEST(DataItemList, AStoredChoiceIsShownOrKept)
{
    QComboBox combo;
    FillDataItemList(&combo, false);
    int changes = 0;
    QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
    struct Case {
        int stored;
        bool found;
        const char* shown;
    };
    const Case cases[] = {
        {16, true, "Indicated airspeed"}, {2, true, "None"}, {46, false, ""}, {0, false, ""}, {129, false, ""},
        {253, true, "Ap Master"}};
    for (const Case& c : cases) {
        EXPECT_EQ(SelectStoredSlot(&combo, c.stored), c.found) << c.stored;
        EXPECT_EQ(combo.currentText(), c.shown) << c.stored;
        // OK stores the shown entry's slot, or keeps the stored one.
        EXPECT_EQ(ChosenSlot(&combo, c.stored), c.stored);
    }
    EXPECT_EQ(changes, 0);
    SelectStoredSlot(&combo, 16);
    combo.setCurrentIndex(combo.findText("None"));
    EXPECT_EQ(ChosenSlot(&combo, 16), 2);
}

TEST(LabelColourPair, ReadAndMake)
{
    struct Case {
        const char* text;
        bool pair;
        int active, inactive;
    };
    const Case cases[] = {
        {"255 65280", true, 255, 65280},       {"8438015 13352628", true, 8438015, 13352628},
        {"0 16777215", true, 0, 16777215},     {"255", true, 255, 255},  // no blank: the word is both colours
        {"255 65280 extra", true, 255, 65280}, {"", false, 0, 0},
        {"Custom value 3", false, 0, 0},       {"-1 255", false, 0, 0},
        {"255 16777216", false, 0, 0},         {"1.5 2", false, 0, 0},
        {"255  65280", false, 0, 0},           {"99999999999 1", false, 0, 0}};
    for (const Case& c : cases) {
        const auto colours = LabelColourPair::Read(c.text);
        ASSERT_EQ(colours.has_value(), c.pair) << c.text;
        if (colours) {
            EXPECT_EQ(colours->active, c.active) << c.text;
            EXPECT_EQ(colours->inactive, c.inactive) << c.text;
        }
    }
    EXPECT_EQ(LabelColourPair::Make(8438015, 255), "8438015 255");
    EXPECT_EQ(LabelColourPair::Make(255, 255), "");
    EXPECT_EQ(LabelColourPair::InactiveText("8438015 255"), "255");
    EXPECT_EQ(LabelColourPair::InactiveText("Fuel"), "Fuel");
    EXPECT_EQ(LabelColourPair::InactiveText(""), "");
    EXPECT_EQ(LabelColourPair::SecondWord("a b c"), "b");
}

}  // namespace
