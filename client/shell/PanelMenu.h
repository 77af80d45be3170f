#pragma once
#include <QString>
#include <vector>

// The main window's "&Panel" menu as data: its entries in order, the
// conversion submenu, and the rules its handlers follow that need no window.
namespace PanelMenu {

enum class EntryKind { Check, Submenu, Command };

struct Entry {
    const char* caption;
    EntryKind kind;
};

// "&No Border" .. "Key commands On", index = the handler's index.
const std::vector<Entry>& Entries();
// "Convert 640 x 480" .. "Custom resolution".
const std::vector<QString>& ConversionEntries();

// The resolution an entry of the conversion submenu asks for. Entries 0 .. 5
// are fixed; entry 6 scales the loaded panel's design size by a percentage
// the user typed, rounded to whole pixels.
struct Conversion {
    bool valid = false;  // false: the percentage is not a number
    int width = 0, height = 0;
    QString text;  // "640 x 480"
};
Conversion ConversionFor(int entry, int resolX, int resolY, const QString& percentage);

// The conversion entry ticked for a design size: 0 .. 5, else 6.
int ConversionItem(float resolX, float resolY);

// The panel window's caption with gauges locked or not.
QString PanelCaption(const QString& cockpitName, bool locked);

// A gauge's left edge after mirroring a panel `panelWidth` wide.
int MirroredLeft(int panelWidth, int left, int width);

}  // namespace PanelMenu
