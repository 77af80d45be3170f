#include "common/ini/IniBatch.h"

#include "common/ini/clsIniRw.h"

IniBatch::IniBatch(const QString& file) : file_(file)
{
    open_ = doc_.Load(file) != IniDocument::LoadResult::Unreadable;
}

bool IniBatch::WriteString(const QString& section, const QString& key, const QString& value)
{
    if (!open_ || !doc_.Set(section, key, value))
        return false;
    changed_ = true;
    return true;
}

bool IniBatch::WriteKey(const QString& section, const QString& key, const Variant& value)
{
    return WriteString(section, key, clsIniRw::KeyText(value));
}

bool IniBatch::WriteSection(const QString& section, const QString& lines)
{
    if (!open_ || !doc_.SetSection(section, lines))
        return false;
    changed_ = true;
    return true;
}

bool IniBatch::DeleteKey(const QString& section, const QString& key)
{
    if (!open_ || !doc_.DeleteKey(section, key))
        return false;
    changed_ = true;
    return true;
}

bool IniBatch::DeleteSection(const QString& section)
{
    if (!open_ || !doc_.DeleteSection(section))
        return false;
    changed_ = true;
    return true;
}

QString IniBatch::GetString(const QString& section, const QString& key) const { return doc_.Get(section, key); }

Variant IniBatch::ReadKey(const QString& section, const QString& key) const
{
    return clsIniRw::KeyValue(doc_.Get(section, key));
}

bool IniBatch::Commit()
{
    if (!open_)
        return false;
    if (!changed_)
        return true;
    if (!doc_.Store(file_, &why_))
        return false;
    changed_ = false;
    return true;
}
