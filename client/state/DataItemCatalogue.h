#pragma once
#include <QString>
#include <vector>

// The data items a needle or a value label can be bound to. Each item pairs
// the text the user reads with its slot: the field of the data record as laid
// out for a one-engine aircraft (the panel moves fields from 45 on by 34 per
// further engine). Dialogs store the slot, never the text or a list position.
// Built in and constant: nothing reads it from a file.
class DataItemCatalogue {
public:
    struct Item {
        int slot;
        const char* text;
        bool engine;  // the first engine block, slots 45 .. 78
    };

    // Every item, in ascending slot order.
    static const std::vector<Item>& Items();
    // One group (engine or general), in ascending slot order.
    static std::vector<Item> Group(bool engineItems);
    // The group sorted as its lists show it: by text without regard to case,
    // items of one text in slot order.
    static std::vector<Item> Sorted(bool engineItems);
    // The item of a slot; nullptr for a slot without one.
    static const Item* Find(int slot);
};
