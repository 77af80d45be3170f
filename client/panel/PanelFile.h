#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// One [Gauges] value as the panel build reads it: what the settings dialog's
// check box shows (0, 1 or 2) and whether the kind is loaded (only a number
// equal to 1 loads it: 1.4 ticks the box but builds nothing).
struct GaugeSwitch {
    int check = 0;
    bool load = false;
};

// What the panel file says, read in one go. A key that is missing or not a
// number where one is needed takes its default and is named in Problems(), so
// one bad key never stops the build.
class PanelFile {
public:
    struct Custom {
        int number = 0;  // n of "Custom<n>"
        GaugeSwitch value;
    };

    // Reads the file (a local path); a missing file reads as an empty one.
    static PanelFile Load(const QString& path);
    static PanelFile Parse(const QByteArray& bytes);

    float XRes = 1024, YRes = 768;
    QString Name;                // empty when the key is missing
    std::optional<int> Engines;  // only a value above 0
    // The switch of a [Gauges] key; kinds the table does not know read as off.
    GaugeSwitch Switch(const QString& key) const;
    // "Custom1", "Custom2", ... up to the first missing key; none without Custom1.
    const std::vector<Custom>& Customs() const { return customs_; }

    // Labels: "MfdLabel1" .. "MfdLabel21", "MfdActiveLbl1" .. "MfdActiveLbl5",
    // and "CustomLbl1", "CustomLbl2", ... up to the first missing key.
    std::vector<GaugeSwitch> FixedLabels, ActiveLabels, CustomLabels;

    int32_t PanelColor = 0, FrameColor = 0, GaugeColor = 0;
    int FrameBitmap = 0, FrameOn = 0;
    std::optional<int> ShowBorder;  // a missing key keeps the dialog's value
    int BlackCockpit = 0;
    int CommonBackColours = 0, CommonFrameColours = 0, CommonMaskColours = 0;

    // One text per key that took its default: "[Gauges] Asi: missing".
    const QStringList& Problems() const { return problems_; }

private:
    std::vector<std::pair<QString, GaugeSwitch>> switches_;
    std::vector<Custom> customs_;
    QStringList problems_;
};

// The item of the conversion menu that a design resolution ticks: 0 .. 5 for
// 640 x 480, 800 x 600, 1024 x 768, 1152 x 864, 1280 x 960, 1600 x 1200,
// else 6 ("Custom resolution").
int ConversionMenuItem(float xres, float yres);
