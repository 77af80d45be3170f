#pragma once
#include <QString>
#include "common/classic/Variant.h"

// Ini file access for every program: the private-profile calls plus one
// numeric convention, "." as decimal point in files whatever the region.
// Holds no state; every call names the file by its full path. Several keys
// saved together go through IniBatch, in one write.
class clsIniRw {
public:
    QString ReadSection(const QString& section, const QString& file) const;
    void WriteSection(const QString& section, const QString& text, const QString& file) const;
    // A number (double) when the text is regionally numeric, does not start
    // with "." and has no second "."; the text otherwise. Missing: "".
    Variant ReadKey(const QString& section, const QString& key, const QString& file) const;
    void WriteKey(const QString& section, const QString& key, const Variant& value, const QString& file) const;
    void DeleteKey(const QString& section, const QString& key, const QString& file) const;
    // The reading and the stored text of one value under the rules above.
    static Variant KeyValue(const QString& text);
    static QString KeyText(const Variant& value);
    static Variant DefaultIfEmpty(const Variant& value, const Variant& defaultValue);
};
