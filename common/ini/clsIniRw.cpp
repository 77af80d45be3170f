#include "common/ini/clsIniRw.h"

#include "common/classic/Conversions.h"
#include "common/classic/Regional.h"
#include "common/ini/PrivateProfile.h"

namespace {

bool RegionallyNumeric(const QString& text)
{
    const Regional& r = Regional::Current();
    return IsNumericText(text, r.Decimal, r.Thousands);
}

}  // namespace

QString clsIniRw::ReadSection(const QString& section, const QString& file) const
{
    return PrivateProfile::GetSection(section, file);
}

void clsIniRw::WriteSection(const QString& section, const QString& text, const QString& file) const
{
    PrivateProfile::WriteSection(section, text, file);
}

Variant clsIniRw::ReadKey(const QString& section, const QString& key, const QString& file) const
{
    return KeyValue(PrivateProfile::GetString(section, key, file));
}

Variant clsIniRw::KeyValue(const QString& text)
{
    // The regional test only gates the reading; the number itself is always
    // read with "." so files move between PCs of any region. Texts starting
    // with "." or holding two of them (".5", addresses, versions) stay texts.
    if (RegionallyNumeric(text) && !text.startsWith(QLatin1Char('.')) && text.count(QLatin1Char('.')) <= 1)
        return Variant::FromDouble(Val(text));
    return Variant::FromText(text);
}

void clsIniRw::WriteKey(const QString& section, const QString& key, const Variant& value, const QString& file) const
{
    PrivateProfile::WriteString(section, key, KeyText(value), file);
}

QString clsIniRw::KeyText(const Variant& value)
{
    QString text;
    if (value.IsNumber()) {
        text = value.ToDotText();
    } else if (value.IsText() && RegionallyNumeric(value.ToText())) {
        // A numeric text is stored as it stands with "," turned into ".", not
        // converted to a number first: where "." is the thousands separator a
        // conversion would turn "12.5" into 125.
        text = value.ToText();
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    } else {
        text = value.ToText();
    }
    return text;
}

void clsIniRw::DeleteKey(const QString& section, const QString& key, const QString& file) const
{
    PrivateProfile::DeleteKey(section, key, file);
}

Variant clsIniRw::DefaultIfEmpty(const Variant& value, const Variant& defaultValue)
{
    return value.ToText().isEmpty() ? defaultValue : value;
}
