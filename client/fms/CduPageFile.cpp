#include "client/fms/CduPageFile.h"

#include "common/classic/Cp1252.h"

namespace {

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }
bool IsLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }

// Fields of the layout format, one at a time.
class FieldScanner {
public:
    explicit FieldScanner(QString text) : text_(std::move(text)) {}
    bool AtEnd() const { return pos_ >= text_.size(); }

    // False (and the position unchanged) for a quote that does not close on
    // its own line.
    bool Next(QString& field)
    {
        const qsizetype size = text_.size();
        qsizetype p = pos_;
        while (p < size && IsBlank(text_[p]))
            ++p;
        if (p < size && text_[p] == QLatin1Char('"')) {
            const qsizetype start = ++p;
            while (p < size && text_[p] != QLatin1Char('"') && !IsLineEnd(text_[p]))
                ++p;
            if (p >= size || text_[p] != QLatin1Char('"'))
                return false;
            field = text_.mid(start, p - start);
            ++p;
            // Text between the closing quote and the delimiter is not part of the field.
            while (p < size && text_[p] != QLatin1Char(',') && !IsLineEnd(text_[p]))
                ++p;
        } else {
            const qsizetype start = p;
            while (p < size && text_[p] != QLatin1Char(',') && !IsLineEnd(text_[p]))
                ++p;
            qsizetype end = p;
            while (end > start && IsBlank(text_[end - 1]))
                --end;
            field = text_.mid(start, end - start);
        }
        if (p < size && text_[p] == QLatin1Char(',')) {
            ++p;
        } else if (p < size && text_[p] == QLatin1Char('\r')) {
            ++p;
            if (p < size && text_[p] == QLatin1Char('\n'))
                ++p;
        } else if (p < size && text_[p] == QLatin1Char('\n')) {
            ++p;
        }
        pos_ = p;
        return true;
    }

private:
    QString text_;
    qsizetype pos_ = 0;
};

}  // namespace

CduLayout::Item CduLayout::At(int n) const
{
    if (n < 1 || n > static_cast<int>(items.size()))
        return {};
    return items[static_cast<size_t>(n - 1)];
}

bool CduLayout::IsPlaceholderText(const QString& text)
{
    return text.startsWith(QLatin1String("CEN")) || text.startsWith(QLatin1String("RSK")) ||
           text.startsWith(QLatin1String("<LSK"));
}

CduLayout CduLayout::Parse(const QByteArray& bytes)
{
    CduLayout layout;
    FieldScanner scanner(FromCp1252(bytes));
    if (scanner.AtEnd()) {
        layout.problems << QStringLiteral("no title");
        return layout;
    }
    if (!scanner.Next(layout.title)) {
        layout.problems << QStringLiteral("open quote in the title");
        return layout;
    }
    while (!scanner.AtEnd()) {
        QString label;
        if (!scanner.Next(label)) {
            layout.problems << QStringLiteral("open quote in the label of item %1").arg(layout.items.size() + 1);
            break;
        }
        if (label.trimmed() == QLatin1String("END"))
            break;
        if (static_cast<int>(layout.items.size()) == kMaxItems) {
            layout.problems << QStringLiteral("more than %1 items").arg(kMaxItems);
            break;
        }
        Item item{label, {}};
        if (scanner.AtEnd()) {
            layout.problems << QStringLiteral("item %1 has no text").arg(layout.items.size() + 1);
            layout.items.push_back(item);
            break;
        }
        if (!scanner.Next(item.text)) {
            layout.problems << QStringLiteral("open quote in the text of item %1").arg(layout.items.size() + 1);
            layout.items.push_back(item);
            break;
        }
        if (IsPlaceholderText(item.text))
            item.text.clear();
        layout.items.push_back(item);
    }
    return layout;
}
