#pragma once
#include <QString>
#include <cstdint>
#include "common/classic/Variant.h"

class IniDocument;

// Key readers shared by the trip and airport sections: a key's text, its
// number (text that is no number raises type mismatch, a value out of range
// overflow, each naming file, section and key), and the number text the ini
// writer stores.
namespace PlanKeys {
QString Describe(int number, const QString& where);
QString Where(const QString& file, const QString& section, const QString& key);
// The value read, "" when missing or empty.
QString Text(const IniDocument& doc, const QString& section, const QString& key);
// Empty gives `fallback`; otherwise the number, or RuntimeError 13.
double Number(const IniDocument& doc, const QString& file, const QString& section, const QString& key, double fallback);
// Empty raises RuntimeError 13 as well.
double RequiredNumber(const IniDocument& doc, const QString& file, const QString& section, const QString& key);
int16_t ToInteger(double value, const QString& where);
int32_t ToLong(double value, const QString& where);
// Beyond the single range: overflow.
float ToSingle(double value, const QString& where);
void Put(IniDocument& doc, const QString& section, const QString& key, const Variant& value);
}  // namespace PlanKeys
