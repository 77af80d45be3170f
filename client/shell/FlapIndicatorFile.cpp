#include "client/shell/FlapIndicatorFile.h"
#include "common/classic/Variant.h"
#include "common/ini/IniDocument.h"

namespace FlapIndicatorFile {

bool Write(const FlapDetentArray& table, int maxFlapAngle, const QString& file)
{
    IniDocument doc;
    if (doc.Load(file) == IniDocument::LoadResult::Unreadable)
        return false;
    bool ok = true;
    // Numbers as the profile writer stores them: "." as the decimal point.
    auto set = [&doc, &ok](const QString& section, const QString& key, const Variant& value) {
        ok = doc.Set(section, key, value.IsNumber() ? value.ToDotText() : value.ToText()) && ok;
    };
    const int n = table[0].FlapAngle;
    const float x = n > 1 ? static_cast<float>(maxFlapAngle) / static_cast<float>(n - 1) : 0.0f;
    set("Scale0", "ScaleMaxValue", Variant::FromLong(maxFlapAngle));
    set("Tic0", "TicStartValue", Variant::FromLong(0));
    set("Tic0", "TicStopValue", Variant::FromLong(maxFlapAngle));
    set("Tic0", "TicLabels", Variant::FromLong(n));
    set("Tic0", "LabelValue0", Variant::FromText(QString()));
    for (int i = 1; i <= n - 1; ++i)
        set("Tic0", "LabelValue" + QString::number(i), Variant::FromLong(table[i + 1].FlapAngle));
    if (n > 1)
        set("Tic0", "TicDelta", Variant::FromSingle(x));
    for (int i = 1; i <= n; ++i) {
        const QString sec = "Annular" + QString::number(i);
        set(sec, "AnnularID", Variant::FromLong(i));
        set(sec, "AnnularOn", Variant::FromBool(true));
        set(sec, "AnnularColor", Variant::FromLong(16777215));
        set(sec, "AnnularFloatOffset", Variant::FromLong(0));
        set(sec, "AnnularInnerRadius", Variant::FromSingle(12.8f));
        set(sec, "AnnularOuterRadius", Variant::FromSingle(13.9f));
        set(sec, "AnnularScaleID", Variant::FromLong(0));
        set(sec, "AnnularStartValue", Variant::FromSingle(static_cast<float>(i - 1) * x - 0.5f));
        set(sec, "AnnularStopValue", Variant::FromSingle(static_cast<float>(i - 1) * x + 0.5f));
        set(sec, "AnnularNormal", Variant::FromLong(0));
        set(sec, "AnnularOffset", Variant::FromLong(0));
    }
    set("Meta", "Annulars", Variant::FromLong(n + 1));
    set("Annular0", "AnnularStopValue", Variant::FromLong(maxFlapAngle));
    // A value the file cannot hold leaves the file as it was.
    return ok && doc.Store(file);
}

}  // namespace FlapIndicatorFile
