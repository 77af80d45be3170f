#pragma once
// Data records as the server writes them, for tests: every field "0" unless
// set, positions given in the one-engine layout.
#include <QString>
#include <QStringList>
#include <map>
#include <utility>
#include "common/link/RecordField.h"

class RecordBuilder {
public:
    explicit RecordBuilder(int engines = 1) : engines_(engines) {}

    RecordBuilder& Set(Link::RecordField f, const QString& text)
    {
        fields_[static_cast<int>(f)] = text;
        return *this;
    }
    RecordBuilder& Set(Link::RecordField f, double v) { return Set(f, QString::number(v)); }
    // Block field `f` (45 .. 78) of engine `e` (1 .. engines).
    RecordBuilder& Engine(int e, Link::RecordField f, const QString& text)
    {
        engine_[{e, static_cast<int>(f)}] = text;
        return *this;
    }
    RecordBuilder& Engine(int e, Link::RecordField f, double v) { return Engine(e, f, QString::number(v)); }

    // The words by real position, "Data" at 1 and "end" last.
    QStringList Words() const
    {
        const int end = Link::RecordWordCount(engines_);
        QStringList w;
        w << "0"
          << "Data";
        for (int p = 2; p < end; ++p)
            w << "0";
        w << "end";
        w[2] = QString::number(engines_);
        for (const auto& [p, text] : fields_)
            if (p != 2)
                w[Link::RecordFieldNumber(static_cast<Link::RecordField>(p), engines_)] = text;
        for (const auto& [key, text] : engine_)
            w[Link::RecordFieldNumber(static_cast<Link::RecordField>(key.second), engines_, key.first)] = text;
        if (fields_.count(2))
            w[2] = fields_.at(2);
        return w;
    }
    QString Text() const { return Words().mid(1).join(' ') + ' '; }

private:
    int engines_;
    std::map<int, QString> fields_;
    std::map<std::pair<int, int>, QString> engine_;
};
