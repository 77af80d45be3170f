#include "common/ini/PrivateProfile.h"

#include <QMutex>
#include <deque>
#include <memory>

namespace PrivateProfile {

using Loaded = IniDocument::LoadResult;

namespace {

// The programs read their settings key by key; each read still reads the
// file, but parses it only when its bytes differ from the last parse. The
// comparison of the bytes (not a time stamp) keeps every change seen, even
// one made within the same clock tick by another program.
class ParsedFiles {
public:
    template <typename F>
    auto Query(const QString& file, F&& query) -> decltype(query(std::declval<const IniDocument&>()))
    {
        QByteArray bytes;
        if (IniDocument::ReadFile(file, &bytes) != Loaded::Read)
            return {};
        QMutexLocker lock(&mutex_);
        for (auto it = files_.begin(); it != files_.end(); ++it) {
            if (it->path != file)
                continue;
            if (it->bytes != bytes) {
                files_.erase(it);
                break;
            }
            return query(*it->doc);
        }
        Entry entry{file, bytes, std::make_unique<IniDocument>()};
        entry.doc->Parse(bytes);
        files_.push_front(std::move(entry));
        if (files_.size() > kKept)
            files_.pop_back();
        return query(*files_.front().doc);
    }

private:
    // A program reads a handful of files in turn (its own ini, a cockpit's).
    static constexpr size_t kKept = 8;
    struct Entry {
        QString path;
        QByteArray bytes;
        std::unique_ptr<IniDocument> doc;
    };
    QMutex mutex_;
    std::deque<Entry> files_;
};

ParsedFiles& Parsed()
{
    static ParsedFiles files;
    return files;
}

}  // namespace

QString GetString(const QString& section, const QString& key, const QString& file)
{
    return Parsed().Query(file, [&](const IniDocument& doc) { return doc.Get(section, key); });
}

QString GetSection(const QString& section, const QString& file)
{
    return Parsed().Query(file, [&](const IniDocument& doc) { return doc.GetSection(section); });
}

// A write stores the file even when the value is what it held, so a
// read-only file answers false whatever is written.
bool WriteString(const QString& section, const QString& key, const QString& value, const QString& file)
{
    IniDocument doc;
    if (doc.Load(file) == Loaded::Unreadable)
        return false;
    return doc.Set(section, key, value) && doc.Store(file);
}

// Nothing to delete is no failure, and leaves the file untouched.
bool DeleteKey(const QString& section, const QString& key, const QString& file)
{
    IniDocument doc;
    const Loaded state = doc.Load(file);
    if (state != Loaded::Read)
        return state == Loaded::Missing;
    return !doc.DeleteKey(section, key) || doc.Store(file);
}

bool DeleteSection(const QString& section, const QString& file)
{
    IniDocument doc;
    const Loaded state = doc.Load(file);
    if (state != Loaded::Read)
        return state == Loaded::Missing;
    return !doc.DeleteSection(section) || doc.Store(file);
}

bool WriteSection(const QString& section, const QString& lines, const QString& file)
{
    IniDocument doc;
    if (doc.Load(file) == Loaded::Unreadable)
        return false;
    return doc.SetSection(section, lines) && doc.Store(file);
}

}  // namespace PrivateProfile
