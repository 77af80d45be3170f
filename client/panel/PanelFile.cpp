#include "client/panel/PanelFile.h"
#include <cmath>
#include <limits>
#include "client/panel/PanelKinds.h"
#include "common/ini/IniDocument.h"
#include "common/ini/clsIniRw.h"

namespace {

class KeyReader {
public:
    KeyReader(const IniDocument& doc, QStringList& problems) : doc_(doc), problems_(problems) {}

    Variant Raw(const QString& section, const QString& key) const { return clsIniRw::KeyValue(doc_.Get(section, key)); }

    // A number, or the default with the key named.
    double Number(const QString& section, const QString& key, double fallback) const
    {
        const Variant v = Raw(section, key);
        if (v.IsNumber() && std::isfinite(v.ToDouble()))
            return v.ToDouble();
        Report(section, key, v);
        return fallback;
    }

    int32_t Long(const QString& section, const QString& key, int32_t fallback) const
    {
        const double d = Number(section, key, fallback);
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max()) {
            problems_ << QStringLiteral("[%1] %2: out of range").arg(section, key);
            return fallback;
        }
        return static_cast<int32_t>(std::rint(d));
    }

    // A check-box value: 0, 1 or 2 after rounding half to even.
    GaugeSwitch Switch(const QString& section, const QString& key, bool lenient) const
    {
        const Variant v = Raw(section, key);
        if (!v.IsNumber() || !std::isfinite(v.ToDouble())) {
            if (!lenient)
                Report(section, key, v);
            return {};
        }
        const double d = v.ToDouble();
        const double check = std::rint(d);
        if (check < 0 || check > 2) {
            problems_ << QStringLiteral("[%1] %2: %3 is not 0, 1 or 2").arg(section, key, v.ToText());
            return {};
        }
        return {static_cast<int>(check), d == 1.0};
    }

    void Report(const QString& section, const QString& key, const Variant& v) const
    {
        if (v.IsEmpty() || (v.IsText() && v.ToText().isEmpty()))
            problems_ << QStringLiteral("[%1] %2: missing").arg(section, key);
        else
            problems_ << QStringLiteral("[%1] %2: not a number").arg(section, key);
    }

private:
    const IniDocument& doc_;
    QStringList& problems_;
};

bool Missing(const Variant& v) { return v.IsEmpty() || (v.IsText() && v.ToText().isEmpty()); }

}  // namespace

PanelFile PanelFile::Load(const QString& path)
{
    QByteArray bytes;
    IniDocument::ReadFile(path, &bytes);
    return Parse(bytes);
}

PanelFile PanelFile::Parse(const QByteArray& bytes)
{
    IniDocument doc;
    doc.Parse(bytes);
    PanelFile f;
    const KeyReader r(doc, f.problems_);
    const QString general = QStringLiteral("General"), gauges = QStringLiteral("Gauges"),
                  panel = QStringLiteral("Panel");

    f.XRes = static_cast<float>(r.Number(general, QStringLiteral("XRes"), 1024));
    f.YRes = static_cast<float>(r.Number(general, QStringLiteral("YRes"), 768));
    f.Name = doc.Get(general, QStringLiteral("Name"));
    const double engines = r.Number(general, QStringLiteral("Engines"), 0);
    if (engines >= 1 && engines <= 32)
        f.Engines = static_cast<int>(std::rint(engines));
    else if (engines > 32)
        f.problems_ << QStringLiteral("[General] Engines: more than 32");

    for (const PanelKind& k : PanelKinds()) {
        const QString key = QLatin1String(k.key);
        f.switches_.emplace_back(key, r.Switch(gauges, key, k.special == KindSpecial::LenientKey));
        if (key == QLatin1String("RTrimInd")) {
            // The custom gauges stand here in the build order.
            for (int n = 1;; ++n) {
                const QString ckey = QStringLiteral("Custom%1").arg(n);
                if (Missing(r.Raw(gauges, ckey)))
                    break;
                f.customs_.push_back({n, r.Switch(gauges, ckey, false)});
            }
        }
    }

    for (int n = 1; n <= 21; ++n)
        f.FixedLabels.push_back(r.Switch(gauges, QStringLiteral("MfdLabel%1").arg(n), false));
    for (int n = 1; n <= 5; ++n)
        f.ActiveLabels.push_back(r.Switch(gauges, QStringLiteral("MfdActiveLbl%1").arg(n), false));
    for (int n = 1;; ++n) {
        const QString key = QStringLiteral("CustomLbl%1").arg(n);
        if (Missing(r.Raw(gauges, key)))
            break;
        f.CustomLabels.push_back(r.Switch(gauges, key, false));
    }

    f.PanelColor = r.Long(panel, QStringLiteral("PanelColor"), 0);
    f.FrameColor = r.Long(panel, QStringLiteral("FrameColor"), 0);
    f.GaugeColor = r.Long(panel, QStringLiteral("GaugeColor"), 0);
    f.FrameBitmap = r.Switch(panel, QStringLiteral("FrameBitmap"), false).check;
    f.FrameOn = r.Switch(panel, QStringLiteral("FrameOn"), false).check;
    if (!Missing(r.Raw(panel, QStringLiteral("ShowBorder"))))
        f.ShowBorder = r.Switch(panel, QStringLiteral("ShowBorder"), false).check;
    f.BlackCockpit = r.Switch(panel, QStringLiteral("BlackCockpit"), true).check;
    f.CommonBackColours = r.Switch(panel, QStringLiteral("CommonBackColours"), false).check;
    f.CommonFrameColours = r.Switch(panel, QStringLiteral("CommonFrameColours"), false).check;
    f.CommonMaskColours = r.Switch(panel, QStringLiteral("CommonMaskColours"), false).check;
    return f;
}

GaugeSwitch PanelFile::Switch(const QString& key) const
{
    for (const auto& [k, v] : switches_)
        if (k == key)
            return v;
    return {};
}

int ConversionMenuItem(float xres, float yres)
{
    static const float kSizes[][2] = {{640, 480}, {800, 600}, {1024, 768}, {1152, 864}, {1280, 960}, {1600, 1200}};
    for (int i = 0; i < 6; ++i)
        if (xres == kSizes[i][0] && yres == kSizes[i][1])
            return i;
    return 6;
}
