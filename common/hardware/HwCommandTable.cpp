#include "common/hardware/HwCommandTable.h"
#include <QFile>
#include <QFileInfo>
#include "common/classic/Cp1252.h"

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }
bool IsLineEnd(QChar c) { return c == u'\r' || c == u'\n'; }

// Fields separated by commas or line ends; a field may be quoted and then
// holds commas and blanks.
class FieldReader {
public:
    explicit FieldReader(const QString& text) : text_(text) {}

    // Skips blanks and empty lines before an entry; false at the end.
    bool AtEntry()
    {
        while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_])))
            Advance();
        return pos_ < text_.size();
    }

    // False when the text ends before the field starts.
    bool Next(QString* field)
    {
        while (pos_ < text_.size() && IsBlank(text_[pos_]))
            ++pos_;
        if (pos_ >= text_.size())
            return false;
        field->clear();
        if (text_[pos_] == u'"') {
            ++pos_;
            while (pos_ < text_.size() && text_[pos_] != u'"')
                field->append(Advance());
            if (pos_ < text_.size())
                ++pos_;
            // Anything between the closing quote and the separator is not part of the field.
            while (pos_ < text_.size() && text_[pos_] != u',' && !IsLineEnd(text_[pos_]))
                ++pos_;
        } else {
            while (pos_ < text_.size() && text_[pos_] != u',' && !IsLineEnd(text_[pos_]))
                field->append(text_[pos_++]);
            while (!field->isEmpty() && IsBlank(field->back()))
                field->chop(1);
        }
        SkipSeparator();
        return true;
    }

    int Line() const { return line_; }

private:
    QChar Advance()
    {
        const QChar c = text_[pos_++];
        if (c == u'\n' || (c == u'\r' && (pos_ >= text_.size() || text_[pos_] != u'\n')))
            ++line_;
        return c;
    }

    void SkipSeparator()
    {
        if (pos_ >= text_.size())
            return;
        if (text_[pos_] == u',') {
            ++pos_;
            return;
        }
        if (text_[pos_] == u'\r')
            Advance();
        if (pos_ < text_.size() && text_[pos_] == u'\n')
            Advance();
    }

    const QString& text_;
    qsizetype pos_ = 0;
    int line_ = 1;
};

}  // namespace

const QStringList& HwCommandTable::FileNames()
{
    static const QStringList names = {QStringLiteral("butsort.txt"), QStringLiteral("localsort.txt"),
                                      QStringLiteral("anasort.txt")};
    return names;
}

bool HwCommandTable::ReadEntries(const QByteArray& bytes, QList<Row>* rows, QString* error)
{
    const QString text = FromCp1252(bytes);
    FieldReader reader(text);
    while (reader.AtEntry()) {
        const int line = reader.Line();
        QString name;
        QString code;
        reader.Next(&name);
        if (!reader.Next(&code) || code.trimmed().isEmpty()) {
            *error = QStringLiteral("line %1: entry without its code").arg(line);
            return false;
        }
        bool ok = false;
        const int value = code.trimmed().toInt(&ok);
        if (!ok || value < -32768 || value > 32767) {
            *error = QStringLiteral("line %1: code \"%2\" is not a whole number from -32768 to 32767")
                         .arg(line)
                         .arg(code.trimmed());
            return false;
        }
        rows->append({name.remove(u'#').toUpper(), static_cast<int16_t>(value)});
    }
    return true;
}

bool HwCommandTable::Load(const QString& folder, QString* error)
{
    QList<Row> rows;
    for (const QString& fileName : FileNames()) {
        const QString path = folder + u'/' + fileName;
        QFile file(path);
        if (!QFileInfo::exists(path)) {
            *error = path + QStringLiteral(" not found");
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            *error = path + QStringLiteral(": ") + file.errorString();
            return false;
        }
        QList<Row> entries;
        QString reason;
        if (!ReadEntries(file.readAll(), &entries, &reason)) {
            *error = path + u' ' + reason;
            return false;
        }
        // The first entry of the button table is its heading, never a command.
        if (fileName == FileNames().first() && !entries.isEmpty())
            entries.removeFirst();
        rows.append(entries);
        if (rows.size() > kMaxRows) {
            *error = path + QStringLiteral(": more than %1 entries in the three tables").arg(kMaxRows);
            return false;
        }
    }
    SetRows(std::move(rows));
    return true;
}

void HwCommandTable::SetRows(QList<Row> rows)
{
    rows_ = std::move(rows);
    first_.clear();
    for (const Row& row : rows_) {
        const QString key = Key(row.name);
        if (!key.isEmpty() && !first_.contains(key))
            first_.insert(key, row.code);
    }
}

QString HwCommandTable::Key(const QString& name) { return name.trimmed().toUpper(); }

int16_t HwCommandTable::Lookup(const QString& name) const { return first_.value(Key(name), 0); }

bool HwCommandTable::Contains(const QString& name) const { return first_.contains(Key(name)); }
