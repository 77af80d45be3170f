#pragma once
#include <QString>
#include <array>
#include <cstdint>
#include <vector>
#include "client/panel/PanelFile.h"

class IniBatch;

// What the panel settings window shows and the panel file holds: the twelve
// check-box arrays, the colour choices and the options. The window mirrors
// it; the build fills it from the panel file, OK writes it back.
class PanelSetup {
public:
    struct Check {
        QString Tag;  // the [Gauges] key
        QString Caption;
        int State = 0;  // 0, 1 or 2
        bool Shown = true;
        bool operator==(const Check&) const = default;
    };
    struct CheckArray {
        QString Name;         // "chkGlass", ...
        QString Group;        // the heading the boxes stand under
        bool Gauges = false;  // the switches apply to gauges (not labels)
        std::vector<Check> Boxes;
        bool operator==(const CheckArray&) const = default;
    };

    // A fresh dialog: every box unticked, one custom gauge and one custom
    // label, "No Name", the first colour of each list.
    PanelSetup();

    std::vector<CheckArray> Arrays;
    CheckArray* Find(const QString& name);
    Check* FindKey(const QString& key);
    int Keys() const;

    QString PanelName = QStringLiteral("No Name");
    QString Engines;
    // Positions in the colour lists: panel and frame 0 .. 12, gauge 0 .. 3.
    int PanelIndex = 0, FrameIndex = 0, GaugeIndex = 0;
    int FrameBitmap = 0, FrameOn = 0, ShowBorder = 0, BlackCockpit = 0;
    int CommonBackColours = 0, CommonFrameColours = 0, CommonMaskColours = 0;
    bool operator==(const PanelSetup&) const = default;

    // The dialog after a build of `file`. A colour that no entry of its list
    // has becomes the list's entry 0 (the custom colour of the presets).
    static PanelSetup FromFile(const PanelFile& file, const QString& engineCount);

    // Adds the next custom gauge / custom label box (unticked); returns it.
    const Check& AddCustomGauge();
    const Check& AddCustomLabel();

    // Writes the whole panel file into the batch, [General], [Gauges],
    // [Panel], each in its order. The colours are those of the chosen
    // entries of the presets.
    void Save(IniBatch& batch, float xres, float yres) const;
    int32_t PanelColour() const;
    int32_t FrameColour() const;
    int32_t GaugeColour() const;
};

// The list entry a [Panel] colour value selects: a number of 0 .. 11 is the
// entry itself, a larger one the first entry of that colour; else -1 (a
// colour no entry has; entry 0 then takes it).
int ColourEntry(int32_t value, const int32_t* table, int size);

// The panel's colour list names: panel and frame (13), gauge (4).
const std::vector<QString>& PanelColourNames();
const std::vector<QString>& GaugeColourNames();
