#include "editor/core/ControlCfg.h"
#include <QFile>
#include <QStringConverter>
#include <cmath>
#include <limits>
#include "common/files/MarkedSaveFile.h"
#include "common/paths/Names.h"

const std::array<const char*, ControlCfg::kLines> ControlCfg::kKeys = {
    "Cockpit", "Type",      "Gauge",    "Transparent", "Tab",    "CaptionId", "ScaleId",
    "TicId",   "AnnularId", "NeedleId", "BugId",       "IconId", "HubId",     "FontId"};

QString ControlState::PanelDir() const
{
    const qsizetype blank = panelEntry.indexOf(QLatin1Char(' '));
    return blank < 0 ? panelEntry : panelEntry.left(blank);
}

namespace {

// The value field of a two-field line: after the first comma, leading
// blanks skipped. A field that opens with a double quote runs to the next
// one (or the line's end), commas included; any other runs to the next
// comma. No plain name holds a double quote, so a quoted field is never
// mistaken for a name.
QString TextField(const QString& line, bool* hasComma)
{
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    *hasComma = comma >= 0;
    if (comma < 0)
        return {};
    qsizetype start = comma + 1;
    while (start < line.size() && line[start] == QLatin1Char(' '))
        ++start;
    const QChar quote = QLatin1Char('"');
    if (start < line.size() && line[start] == quote) {
        const qsizetype close = line.indexOf(quote, start + 1);
        return close < 0 ? line.mid(start + 1) : line.mid(start + 1, close - start - 1);
    }
    const qsizetype next = line.indexOf(QLatin1Char(','), start);
    return next < 0 ? line.mid(start) : line.mid(start, next - start);
}

// A text as the file keeps it: as it stands, or in double quotes when it
// holds a comma, which would otherwise end it early.
QString Field(const QString& text)
{
    return text.contains(QLatin1Char(',')) ? QLatin1Char('"') + text + QLatin1Char('"') : text;
}

// A whole number with blanks around it; a fraction rounds half to even, as
// the 16-bit fields of the classic reading did.
bool NumberField(const QString& line, int16_t* out)
{
    bool hasComma = false;
    const QString text = TextField(line, &hasComma).trimmed();
    if (!hasComma || text.isEmpty())
        return false;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return false;
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<int16_t>::min() || rounded > std::numeric_limits<int16_t>::max())
        return false;
    *out = static_cast<int16_t>(rounded);
    return true;
}

bool PlainOrEmpty(const QString& name) { return name.isEmpty() || IsFolderName(name); }

}  // namespace

ControlCfg::Result ControlCfg::Parse(const QString& text, ControlState* out, QString* fault)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    // A last line end leaves one empty piece behind it.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() < kLines) {
        *fault = QStringLiteral("has %1 lines of %2").arg(lines.size()).arg(kLines);
        return Result::Garbled;
    }
    ControlState state;
    bool hasComma = false;
    state.cockpit = TextField(lines[0], &hasComma);
    // Line 2 is read whole: the entry itself may hold blanks.
    state.panelEntry = TextField(lines[1], &hasComma).trimmed();
    state.gauge = TextField(lines[2], &hasComma).trimmed();
    int16_t number = 0;
    for (int i = 3; i < kLines; ++i) {
        if (!NumberField(lines[i], &number)) {
            *fault = QStringLiteral("line %1 holds no number").arg(i + 1);
            return Result::Garbled;
        }
        if (i == 3)
            state.transparent = number != 0 ? 1 : 0;
        else if (i == 4)
            state.tab = number;
        else
            state.ids[static_cast<size_t>(i - 5)] = number;
    }
    // These become folder and file names below the program folder.
    for (const QString& name : {state.cockpit, state.PanelDir(), state.gauge})
        if (!PlainOrEmpty(name)) {
            *fault = QStringLiteral("names \"%1\", which is not one plain name").arg(name);
            return Result::BadName;
        }
    *out = state;
    return Result::Read;
}

ControlCfg::Result ControlCfg::Read(const QString& path, ControlState* out, QString* fault)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *fault = file.exists() ? QStringLiteral("cannot be read") : QStringLiteral("is missing");
        return file.exists() ? Result::Garbled : Result::Missing;
    }
    if (file.size() > kMaxBytes) {
        *fault = QStringLiteral("is larger than %1 KB, not read").arg(kMaxBytes / 1024);
        return Result::TooLarge;
    }
    auto decode = QStringDecoder(QStringDecoder::Latin1);
    return Parse(decode(file.readAll()), out, fault);
}

QString ControlCfg::Format(const ControlState& state)
{
    QStringList values = {Field(state.cockpit), Field(state.panelEntry), Field(state.gauge),
                          QStringLiteral(" %1 ").arg(state.transparent), QStringLiteral(" %1 ").arg(state.tab)};
    for (int16_t id : state.ids)
        values << QString::number(id);
    QString text;
    for (int i = 0; i < kLines; ++i)
        text += QLatin1String(kKeys[static_cast<size_t>(i)]) + QLatin1Char(',') + values[i] + QStringLiteral("\r\n");
    return text;
}

bool ControlCfg::Write(const QString& path, const ControlState& state, QString* fault)
{
    MarkedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *fault = file.errorString();
        return false;
    }
    auto encode = QStringEncoder(QStringEncoder::Latin1);
    file.write(encode(Format(state)));
    if (!file.commit()) {
        *fault = file.errorString();
        return false;
    }
    return true;
}
