#include "client/planning/PlanKeys.h"
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/IniDocument.h"
#include "common/ini/clsIniRw.h"

namespace PlanKeys {

QString Where(const QString& file, const QString& section, const QString& key)
{
    return QStringLiteral("%1 [%2] %3").arg(file, section, key);
}

QString Describe(int number, const QString& where)
{
    return RuntimeErrorDescription(number) + QStringLiteral(" (") + where + QLatin1Char(')');
}

QString Text(const IniDocument& doc, const QString& section, const QString& key) { return doc.Get(section, key); }

double Number(const IniDocument& doc, const QString& file, const QString& section, const QString& key, double fallback)
{
    const QString text = doc.Get(section, key);
    if (text.isEmpty())
        return fallback;
    const Variant v = clsIniRw::KeyValue(text);
    if (!v.IsNumber())
        throw RuntimeError(ErrTypeMismatch, Describe(ErrTypeMismatch, Where(file, section, key)));
    return v.ToDouble();
}

double RequiredNumber(const IniDocument& doc, const QString& file, const QString& section, const QString& key)
{
    if (doc.Get(section, key).isEmpty())
        throw RuntimeError(ErrTypeMismatch, Describe(ErrTypeMismatch, Where(file, section, key)));
    return Number(doc, file, section, key, 0);
}

int16_t ToInteger(double value, const QString& where)
{
    try {
        return CInt(value);
    } catch (const RuntimeError& e) {
        throw RuntimeError(e.Number(), Describe(e.Number(), where));
    }
}

int32_t ToLong(double value, const QString& where)
{
    try {
        return CLng(value);
    } catch (const RuntimeError& e) {
        throw RuntimeError(e.Number(), Describe(e.Number(), where));
    }
}

float ToSingle(double value, const QString& where)
{
    try {
        return CSng(value);
    } catch (const RuntimeError& e) {
        throw RuntimeError(e.Number(), Describe(e.Number(), where));
    }
}

void Put(IniDocument& doc, const QString& section, const QString& key, const Variant& value)
{
    doc.Set(section, key, clsIniRw::KeyText(value));
}

}  // namespace PlanKeys
