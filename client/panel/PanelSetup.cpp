#include "client/panel/PanelSetup.h"
#include <algorithm>
#include "client/panel/PanelKinds.h"
#include "client/state/ClientGlobals.h"
#include "common/ini/IniBatch.h"

namespace {

struct ArrayRow {
    const char* name;
    const char* group;
    bool gauges;
};

// The arrays in the order the file holds their keys.
const ArrayRow kArrays[] = {
    {"chkGlass", "Glass", true},           {"chkGa", "Basic", true},
    {"chkNGauge", "Navigation", true},     {"chkFGauge", "Fuel and custom", true},
    {"chkEGauge", "Engines", true},        {"chkDGauge", "Digital readouts", true},
    {"chkTGauge", "Tapes", true},          {"chkRGauge", "Radio stack", true},
    {"chkMgauge", "Misc", true},           {"chkLabel", "EICAS/MFD Labels ", false},
    {"chkALabel", "Active Labels", false}, {"chkCLabel", "Custom labels", false},
};

}  // namespace

PanelSetup::PanelSetup()
{
    for (const ArrayRow& row : kArrays)
        Arrays.push_back({QLatin1String(row.name), QLatin1String(row.group), row.gauges, {}});
    for (const PanelKind& k : PanelKinds()) {
        CheckArray* a = Find(QLatin1String(k.checkArray));
        if (!a)
            continue;
        if (a->Boxes.size() <= static_cast<size_t>(k.checkIndex))
            a->Boxes.resize(static_cast<size_t>(k.checkIndex) + 1);
        a->Boxes[static_cast<size_t>(k.checkIndex)] = {QLatin1String(k.key), QLatin1String(k.caption), 0, true};
    }
    Find(QStringLiteral("chkFGauge"))->Boxes.push_back({"Custom1", "Custom gauge 1", 0, true});
    CheckArray* fixed = Find(QStringLiteral("chkLabel"));
    for (size_t i = 0; i < FixedLabelCaptions().size(); ++i)
        fixed->Boxes.push_back({QStringLiteral("MfdLabel%1").arg(i + 1), FixedLabelCaptions()[i], 0, true});
    CheckArray* active = Find(QStringLiteral("chkALabel"));
    for (size_t i = 0; i < ActiveLabelCaptions().size(); ++i)
        active->Boxes.push_back({QStringLiteral("MfdActiveLbl%1").arg(i + 1), ActiveLabelCaptions()[i], 0, true});
    // The last active label has no value behind it; its key is kept.
    active->Boxes.back().Shown = false;
    Find(QStringLiteral("chkCLabel"))->Boxes.push_back({"CustomLbl1", "Custom label 1", 0, true});
}

PanelSetup::CheckArray* PanelSetup::Find(const QString& name)
{
    for (CheckArray& a : Arrays)
        if (a.Name == name)
            return &a;
    return nullptr;
}

PanelSetup::Check* PanelSetup::FindKey(const QString& key)
{
    for (CheckArray& a : Arrays)
        for (Check& c : a.Boxes)
            if (c.Tag == key)
                return &c;
    return nullptr;
}

int PanelSetup::Keys() const
{
    int n = 0;
    for (const CheckArray& a : Arrays)
        n += static_cast<int>(a.Boxes.size());
    return n;
}

const PanelSetup::Check& PanelSetup::AddCustomGauge()
{
    CheckArray* a = Find(QStringLiteral("chkFGauge"));
    // Fuel, SFuel, then Custom1 ...: element n is custom gauge n - 1.
    const int n = static_cast<int>(a->Boxes.size());
    a->Boxes.push_back({QStringLiteral("Custom%1").arg(n - 1), QStringLiteral("Custom Gauge %1").arg(n - 1), 0, true});
    return a->Boxes.back();
}

const PanelSetup::Check& PanelSetup::AddCustomLabel()
{
    CheckArray* a = Find(QStringLiteral("chkCLabel"));
    const int n = static_cast<int>(a->Boxes.size());
    a->Boxes.push_back(
        {QStringLiteral("CustomLbl%1").arg(n + 1), QStringLiteral("Custom Label %1").arg(n + 1), 0, true});
    return a->Boxes.back();
}

namespace {
template <size_t N>
int SelectEntry(int32_t value, std::array<int32_t, N>& table, int entries)
{
    int i = ColourEntry(value, table.data(), entries);
    if (i < 0) {
        table[0] = value;
        i = 0;
    }
    // A list position the list does not have keeps the custom entry.
    return i < entries ? i : 0;
}
}  // namespace

PanelSetup PanelSetup::FromFile(const PanelFile& file, const QString& engineCount)
{
    PanelSetup s;
    s.PanelName = file.Name;
    s.Engines = engineCount;
    for (CheckArray& a : s.Arrays) {
        if (a.Name == QLatin1String("chkLabel") || a.Name == QLatin1String("chkALabel") ||
            a.Name == QLatin1String("chkCLabel"))
            continue;
        for (Check& c : a.Boxes)
            if (!c.Tag.startsWith(QLatin1String("Custom")))
                c.State = file.Switch(c.Tag).check;
    }
    // The open lists: one box for each key up to the first gap.
    CheckArray* fuel = s.Find(QStringLiteral("chkFGauge"));
    fuel->Boxes.resize(2);
    for (const PanelFile::Custom& c : file.Customs())
        s.AddCustomGauge(), fuel->Boxes.back().State = c.value.check;
    if (file.Customs().empty())
        s.AddCustomGauge();
    fuel->Boxes[2].Caption = QStringLiteral("Custom gauge 1");
    const auto fill = [](CheckArray* a, const std::vector<GaugeSwitch>& values) {
        for (size_t i = 0; i < values.size() && i < a->Boxes.size(); ++i)
            a->Boxes[i].State = values[i].check;
    };
    fill(s.Find(QStringLiteral("chkLabel")), file.FixedLabels);
    fill(s.Find(QStringLiteral("chkALabel")), file.ActiveLabels);
    CheckArray* labels = s.Find(QStringLiteral("chkCLabel"));
    labels->Boxes.clear();
    for (const GaugeSwitch& v : file.CustomLabels)
        s.AddCustomLabel(), labels->Boxes.back().State = v.check;
    if (labels->Boxes.empty())
        s.AddCustomLabel();
    labels->Boxes.front().Caption = QStringLiteral("Custom label 1");

    ColourPresets& presets = Presets();
    s.PanelIndex = SelectEntry(file.PanelColor, presets.PanelDayColours, 13);
    s.FrameIndex = SelectEntry(file.FrameColor, presets.FrameDayColours, 13);
    s.GaugeIndex = SelectEntry(file.GaugeColor, presets.GaugeDayColours, 4);
    s.FrameBitmap = file.FrameBitmap;
    s.FrameOn = file.FrameOn;
    s.ShowBorder = file.ShowBorder.value_or(0);
    s.BlackCockpit = file.BlackCockpit;
    s.CommonBackColours = file.CommonBackColours;
    s.CommonFrameColours = file.CommonFrameColours;
    s.CommonMaskColours = file.CommonMaskColours;
    return s;
}

int32_t PanelSetup::PanelColour() const { return Presets().PanelDayColours[static_cast<size_t>(PanelIndex)]; }
int32_t PanelSetup::FrameColour() const { return Presets().FrameDayColours[static_cast<size_t>(FrameIndex)]; }
int32_t PanelSetup::GaugeColour() const { return Presets().GaugeDayColours[static_cast<size_t>(GaugeIndex)]; }

void PanelSetup::Save(IniBatch& batch, float xres, float yres) const
{
    const QString general = QStringLiteral("General"), gauges = QStringLiteral("Gauges"),
                  panel = QStringLiteral("Panel");
    batch.WriteKey(general, QStringLiteral("XRes"), Variant::FromSingle(xres));
    batch.WriteKey(general, QStringLiteral("YRes"), Variant::FromSingle(yres));
    batch.WriteString(general, QStringLiteral("Name"), PanelName);
    batch.WriteString(general, QStringLiteral("Engines"), Engines);
    for (const CheckArray& a : Arrays)
        for (const Check& c : a.Boxes)
            batch.WriteKey(gauges, c.Tag, Variant::FromInteger(static_cast<int16_t>(c.State)));
    const auto flag = [&](const char* key, int v) {
        batch.WriteKey(panel, QLatin1String(key), Variant::FromInteger(static_cast<int16_t>(v)));
    };
    batch.WriteKey(panel, QStringLiteral("PanelColor"), Variant::FromLong(PanelColour()));
    batch.WriteKey(panel, QStringLiteral("FrameColor"), Variant::FromLong(FrameColour()));
    batch.WriteKey(panel, QStringLiteral("GaugeColor"), Variant::FromLong(GaugeColour()));
    flag("DefaultFonts", 0);
    flag("FrameBitmap", FrameBitmap);
    flag("FrameOn", FrameOn);
    flag("ShowBorder", ShowBorder);
    flag("BlackCockpit", BlackCockpit);
    flag("CommonBackColours", CommonBackColours);
    flag("CommonFrameColours", CommonFrameColours);
    flag("CommonMaskColours", CommonMaskColours);
}

int ColourEntry(int32_t value, const int32_t* table, int size)
{
    if (value >= 0 && value <= 11)
        return value;
    for (int i = 0; i < size; ++i)
        if (table[i] == value)
            return i;
    return -1;
}

const std::vector<QString>& PanelColourNames()
{
    static const std::vector<QString> names = {"palette", "cream",      "nearly white", "light gray", "dark gray",
                                               "coal",    "pine",       "beech",        "mahogany",   "walnut",
                                               "ebony",   "near black", "Boeing"};
    return names;
}

const std::vector<QString>& GaugeColourNames()
{
    static const std::vector<QString> names = {"palette", "realistic", "coal", "near black"};
    return names;
}
