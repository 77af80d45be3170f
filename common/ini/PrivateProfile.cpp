#include "common/ini/PrivateProfile.h"

namespace PrivateProfile {

using Loaded = IniDocument::LoadResult;

QString GetString(const QString& section, const QString& key, const QString& file) {
    IniDocument doc;
    if (doc.Load(file) != Loaded::Read) return {};
    return doc.Get(section, key);
}

QString GetSection(const QString& section, const QString& file) {
    IniDocument doc;
    if (doc.Load(file) != Loaded::Read) return {};
    return doc.GetSection(section);
}

// A write stores the file even when the value is what it held, so a
// read-only file answers false whatever is written.
bool WriteString(const QString& section, const QString& key, const QString& value, const QString& file) {
    IniDocument doc;
    if (doc.Load(file) == Loaded::Unreadable) return false;
    return doc.Set(section, key, value) && doc.Store(file);
}

// Nothing to delete is no failure, and leaves the file untouched.
bool DeleteKey(const QString& section, const QString& key, const QString& file) {
    IniDocument doc;
    const Loaded state = doc.Load(file);
    if (state != Loaded::Read) return state == Loaded::Missing;
    return !doc.DeleteKey(section, key) || doc.Store(file);
}

bool DeleteSection(const QString& section, const QString& file) {
    IniDocument doc;
    const Loaded state = doc.Load(file);
    if (state != Loaded::Read) return state == Loaded::Missing;
    return !doc.DeleteSection(section) || doc.Store(file);
}

bool WriteSection(const QString& section, const QString& lines, const QString& file) {
    IniDocument doc;
    if (doc.Load(file) == Loaded::Unreadable) return false;
    return doc.SetSection(section, lines) && doc.Store(file);
}

}  // namespace PrivateProfile
