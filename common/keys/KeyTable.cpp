#include "common/keys/KeyTable.h"

#include <QFileInfo>
#include <climits>
#include <cmath>
#include <optional>

#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include "common/classic/SeqFile.h"

namespace {

constexpr int kNameWidth = 35;
constexpr int kFieldsPerRow = 4;
// More fields than any row has: enough to tell a long line from a row.
constexpr int kMaxFieldsRead = 16;

// The fields of one line read with the Input # rules; each line is read on
// its own so a line with a field too many or too few cannot pull the
// following rows out of step.
bool ReadFields(const QString& line, std::vector<Variant>& fields)
{
    fields.clear();
    try {
        SeqReader reader(ToCp1252(TrimBlanks(line)));
        while (!reader.Eof() && static_cast<int>(fields.size()) < kMaxFieldsRead)
            fields.push_back(reader.Input());
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

// Codes may come from the file (numbers) or from the dialogs (numbers or
// numeric texts).
std::optional<double> NumberOf(const Variant& v)
{
    if (v.IsNumber())
        return v.ToDouble();
    if (v.IsText() && IsNumericText(v.ToText()))
        return CDbl(v.ToText());
    return std::nullopt;
}

bool IsDeleted(const KeyRow& row)
{
    const auto code = NumberOf(row.commandCode);
    return code && *code == KeyTable::kDeletedRow;
}

std::optional<QString> CodeText(const Variant& v)
{
    const auto n = NumberOf(v);
    if (!n || !std::isfinite(*n) || std::fabs(*n) > 1e15)
        return std::nullopt;
    return QString::number(static_cast<long long>(RoundHalfEven(*n)));
}

bool ReadsBackAs(const QString& written, const Variant& original)
{
    try {
        SeqReader reader(ToCp1252(written));
        const Variant back = reader.Input();
        return reader.Eof() && back.kind() == original.kind() && back.ToText() == original.ToText();
    } catch (const RuntimeError&) {
        return false;
    }
}

// The text of a name or key text field as the row format stores it: as it
// stands where Input # reads it back unchanged, in double quotes otherwise
// (commas, blanks at either end, texts that would read as numbers, empty
// texts). A quoted field cannot hold a double quote, so those become single
// quotes; line breaks would split the row and become blanks.
QString FieldText(const Variant& value)
{
    QString text = value.ToText();
    text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (!text.isEmpty() && text == value.ToText() && ReadsBackAs(text, value))
        return text;
    text.replace(QLatin1Char('"'), QLatin1Char('\''));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}  // namespace

KeyTable::KeyTable() : rows_(1) {}

bool KeyTable::Load(const QString& path, QStringList* errors)
{
    const QString fileName = QFileInfo(path).fileName();
    if (QFileInfo(path).size() > kMaxFileSize) {
        if (errors)
            errors->append(QStringLiteral("%1: larger than %2 KB, not read").arg(fileName).arg(kMaxFileSize / 1024));
        return false;
    }
    SeqReader file{QByteArray()};
    if (!SeqReader::Open(path, file))
        return false;
    auto report = [&](int lineNumber, const QString& what) {
        if (errors)
            errors->append(QStringLiteral("%1 line %2: %3").arg(fileName).arg(lineNumber).arg(what));
    };

    KeyTable fresh;
    std::vector<Variant> fields;
    while (!file.Eof()) {
        const int lineNumber = file.LineNumber();
        const QString line = file.LineInput();
        if (TrimBlanks(line).isEmpty())
            continue;
        if (!ReadFields(line, fields)) {
            report(lineNumber, QStringLiteral("the line cannot be read as a row"));
            continue;
        }
        if (fields.size() >= 3 && fields[2].ToText().startsWith(QLatin1Char('#'))) {
            fresh.comments_.push_back(Comment{line, fresh.Rows()});
            continue;
        }
        if (fields.size() != kFieldsPerRow) {
            report(lineNumber,
                   QStringLiteral("a row has %1 fields, this line has %2").arg(kFieldsPerRow).arg(fields.size()));
            continue;
        }
        if (!fields[0].IsNumber() || !fields[1].IsNumber()) {
            report(lineNumber, QStringLiteral("the command code and the key code must be numbers"));
            continue;
        }
        fresh.AddRow(KeyRow{fields[0], fields[1], fields[2], fields[3]});
    }
    *this = std::move(fresh);
    return true;
}

bool KeyTable::Save(const QString& path) const
{
    SeqWriter out;
    size_t nextComment = 0;
    auto writeCommentsUpTo = [&](int rowsBefore) {
        while (nextComment < comments_.size() && comments_[nextComment].rowsBefore <= rowsBefore)
            out.PrintLine(comments_[nextComment++].line);
    };
    for (int i = 1; i <= Rows(); ++i) {
        writeCommentsUpTo(i - 1);
        const KeyRow& row = rows_[static_cast<size_t>(i)];
        const auto command = CodeText(row.commandCode);
        const auto key = CodeText(row.keyCode);
        // Deleted rows end here; a row without codes could never be read back.
        if (IsDeleted(row) || !command || !key)
            continue;
        out.PrintLine(*command + QStringLiteral(",\t") + *key + QStringLiteral(",\t") +
                      FieldText(row.commandName).leftJustified(kNameWidth) + QLatin1Char(',') + FieldText(row.keyText));
    }
    writeCommentsUpTo(INT_MAX);
    return out.SaveAs(path);
}

int KeyTable::AddRow(const KeyRow& row)
{
    rows_.push_back(row);
    return Rows();
}

KeyRow& KeyTable::Row(int index)
{
    if (index < 0 || index > Rows())
        throw RuntimeError(ErrSubscript);
    return rows_[static_cast<size_t>(index)];
}

const KeyRow& KeyTable::Row(int index) const
{
    if (index < 0 || index > Rows())
        throw RuntimeError(ErrSubscript);
    return rows_[static_cast<size_t>(index)];
}

int KeyTable::FindKeyCode(int keyCode) const
{
    for (int i = 1; i <= Rows(); ++i) {
        const KeyRow& row = rows_[static_cast<size_t>(i)];
        if (IsDeleted(row))
            continue;
        const auto key = NumberOf(row.keyCode);
        if (key && *key == keyCode)
            return i;
    }
    return 0;
}

void KeyTable::Clear()
{
    rows_.assign(1, KeyRow{});
    comments_.clear();
}
