#include "client/planning/PerfTables.h"
#include <QFile>
#include <array>
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"
#include "common/helpers/QuadReg.h"

namespace PerfTables {
namespace {

[[noreturn]] void Fail(int number, const QString& name)
{
    throw RuntimeError(number, RuntimeErrorDescription(number) + QStringLiteral(" (") + name + QLatin1Char(')'));
}

class Items {
public:
    Items(const QByteArray& bytes, const QString& name) : text_(QString::fromLatin1(bytes)), name_(name) {}

    // A header item: text up to a comma or line end, as a 16-bit number.
    int16_t HeaderItem()
    {
        SkipSpace();
        if (pos_ >= text_.size())
            Fail(ErrInputPastEnd, name_);
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !IsLineEnd(text_[pos_]))
            ++pos_;
        const QString item = text_.mid(start, pos_ - start).trimmed();
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char(','))
            ++pos_;
        try {
            return CInt(item);
        } catch (const RuntimeError& e) {
            Fail(e.Number(), name_);
        }
    }

    // A number item: up to a blank, a comma or a line end.
    double Number()
    {
        SkipSpace();
        if (pos_ >= text_.size())
            Fail(ErrInputPastEnd, name_);
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && text_[pos_] != QLatin1Char(' ') &&
               text_[pos_] != QLatin1Char('\t') && !IsLineEnd(text_[pos_]))
            ++pos_;
        const QString item = text_.mid(start, pos_ - start);
        while (pos_ < text_.size() && (text_[pos_] == QLatin1Char(' ') || text_[pos_] == QLatin1Char('\t')))
            ++pos_;
        if (pos_ < text_.size() && text_[pos_] == QLatin1Char(','))
            ++pos_;
        bool ok = false;
        const double v = item.toDouble(&ok);
        if (!ok)
            Fail(ErrTypeMismatch, name_);
        return v;
    }

    int32_t Long()
    {
        try {
            return CLng(Number());
        } catch (const RuntimeError& e) {
            if (e.Number() == ErrOverflow)
                Fail(ErrOverflow, name_);
            throw;
        }
    }
    int16_t Integer()
    {
        try {
            return CInt(Number());
        } catch (const RuntimeError& e) {
            if (e.Number() == ErrOverflow)
                Fail(ErrOverflow, name_);
            throw;
        }
    }

    bool AtEnd()
    {
        SkipSpace();
        return pos_ >= text_.size();
    }

private:
    static bool IsLineEnd(QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); }
    void SkipSpace()
    {
        while (pos_ < text_.size() &&
               (text_[pos_] == QLatin1Char(' ') || text_[pos_] == QLatin1Char('\t') || IsLineEnd(text_[pos_])))
            ++pos_;
    }
    QString text_;
    QString name_;
    qsizetype pos_ = 0;
};

}  // namespace

QByteArray ReadTableFile(const QString& path)
{
    QFile f(path);
    if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
        Fail(ErrFileNotFound, path);
    // No table comes near this; a bigger file is not a table.
    if (f.size() > 1024 * 1024)
        Fail(ErrTypeMismatch, path);
    return f.readAll();
}

Matrix ParseMatrix(const QByteArray& bytes, const QString& name)
{
    Items items(bytes, name);
    const int columns = items.HeaderItem();
    const int rows = items.HeaderItem();
    // No rows leave no curve to fit.
    if (rows < 1)
        Fail(ErrDivisionByZero, name);
    Matrix m;
    for (int c = 0; c < columns; ++c)
        m.columnKeys.push_back(items.Long());
    for (int r = 0; r < rows; ++r) {
        if (r >= kMaxMatrixRows)
            Fail(ErrSubscript, name);
        m.rowKeys.push_back(items.Long());
        std::vector<int32_t> row;
        for (int c = 0; c < columns; ++c)
            row.push_back(items.Long());
        m.values.push_back(std::move(row));
    }
    return m;
}

std::vector<Pair> ParsePairs(const QByteArray& bytes, const QString& name)
{
    Items items(bytes, name);
    const int count = items.HeaderItem();
    items.HeaderItem();
    std::vector<Pair> rows;
    for (int r = 0; r < count; ++r) {
        Pair p;
        p.key = items.Long();
        p.value = items.Long();
        rows.push_back(p);
    }
    return rows;
}

std::vector<ProfileRow> ParseProfile(const QByteArray& bytes, const QString& name)
{
    Items items(bytes, name);
    items.HeaderItem();
    items.HeaderItem();
    std::vector<ProfileRow> rows;
    while (!items.AtEnd()) {
        if (static_cast<int>(rows.size()) >= kMaxProfileRows)
            Fail(ErrSubscript, name);
        ProfileRow row;
        row.level = items.Integer();
        row.speed2 = static_cast<float>(items.Number());
        row.speed3 = static_cast<float>(items.Number());
        rows.push_back(row);
    }
    return rows;
}

static double Curve(const Matrix& table, size_t column, float arg)
{
    std::vector<float> x, y;
    for (size_t r = 0; r < table.rowKeys.size(); ++r) {
        x.push_back(static_cast<float>(table.rowKeys[r]));
        y.push_back(static_cast<float>(table.values[r][column]));
    }
    std::array<float, 3> c{};
    QuadReg::QuadraticFit(x, y, static_cast<int16_t>(static_cast<int>(x.size()) - 1), c);
    const double a = arg;
    return c[0] * a * a + c[1] * a + c[2];
}

float LookupMatrix(const Matrix& table, int32_t key, float arg)
{
    const size_t columns = table.columnKeys.size();
    if (columns == 0)
        return static_cast<float>(0);
    size_t k = columns - 1;
    int32_t lower = 0;
    bool found = false;
    for (size_t c = 0; c < columns; ++c) {
        if (table.columnKeys[c] >= key) {
            k = c;
            found = true;
            lower = c == 0 || table.columnKeys[c] == key ? 0 : table.columnKeys[c - 1];
            break;
        }
    }
    if (!found)
        lower = 0;
    const double first = Curve(table, k, arg);
    if (lower > 0 && k + 1 < columns)
        return static_cast<float>((first + Curve(table, k + 1, arg)) / 2.0);
    return static_cast<float>(first);
}

float LookupPairs(const std::vector<Pair>& rows, int32_t key, bool average)
{
    if (rows.empty())
        return 0;
    int32_t result = rows.back().value;
    int32_t lower = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].key == key) {
            result = rows[i].value;
            lower = 0;
            break;
        }
        if (rows[i].key > key) {
            result = rows[i].value;
            lower = i == 0 ? 0 : rows[i - 1].key;
            break;
        }
    }
    if (average && lower > 0) {
        for (const Pair& p : rows) {
            if (p.key == lower)
                return static_cast<float>((static_cast<double>(result) + p.value) / 2.0);
        }
    }
    return static_cast<float>(result);
}

}  // namespace PerfTables
