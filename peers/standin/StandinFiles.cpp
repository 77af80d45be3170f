#include "peers/standin/StandinFiles.h"
#include <QRegularExpression>
#include <cmath>
#include <limits>
#include "common/simwire/OffsetImage.h"

namespace {

const QStringList kTypes = {"u8", "u16", "s16", "u32", "s32", "f64", "str"};

bool ParseOffset(const QString& text, uint32_t* offset)
{
    bool ok = false;
    const uint32_t v =
        text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toUInt(&ok, 16) : text.toUInt(&ok, 10);
    if (!ok || v > 0xFFFF)
        return false;
    *offset = v;
    return true;
}

bool ParseNumber(const QString& text, double* value)
{
    bool ok = false;
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("-0x"), Qt::CaseInsensitive)) {
        const bool negative = text.startsWith(QLatin1Char('-'));
        const qulonglong v = text.mid(negative ? 3 : 2).toULongLong(&ok, 16);
        *value = negative ? -static_cast<double>(v) : static_cast<double>(v);
        return ok;
    }
    *value = text.toDouble(&ok);
    return ok && std::isfinite(*value);
}

// The content lines as (line number, fields); the str value keeps its blanks.
template <typename F>
void ForEachLine(const QString& text, F&& f)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        f(i + 1, line);
    }
}

QString Where(const QString& file, int line) { return QStringLiteral("%1:%2: ").arg(file).arg(line); }

}  // namespace

bool ApplyNumber(OffsetImage& image, uint32_t offset, const QString& type, double value)
{
    const double v = std::nearbyint(value);
    const auto fits = [&](double lo, double hi) { return v >= lo && v <= hi; };
    const uint32_t width = type == "u8" ? 1 : type == "u16" || type == "s16" ? 2 : type == "f64" ? 8 : 4;
    if (offset + width > 0x10000)
        return false;
    if (type == "u8" && fits(0, 255))
        image.SetU8(offset, static_cast<uint8_t>(v));
    else if (type == "u16" && fits(0, 65535))
        image.SetU16(offset, static_cast<uint16_t>(v));
    else if (type == "s16" && fits(-32768, 32767))
        image.SetU16(offset, static_cast<uint16_t>(static_cast<int16_t>(v)));
    else if (type == "u32" && fits(0, 4294967295.0))
        image.SetU32(offset, static_cast<uint32_t>(v));
    else if (type == "s32" && fits(-2147483648.0, 2147483647.0))
        image.SetU32(offset, static_cast<uint32_t>(static_cast<int32_t>(v)));
    else if (type == "f64")
        image.SetF64(offset, value);
    else
        return false;
    return true;
}

bool ApplyValue(OffsetImage& image, uint32_t offset, const QString& type, const QString& text)
{
    if (type == "str") {
        QByteArray bytes = text.toLatin1();
        bytes.append('\0');
        if (offset + static_cast<uint32_t>(bytes.size()) > 0x10000)
            return false;
        image.SetBytes(
            offset, std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size())));
        return true;
    }
    double value = 0;
    return ParseNumber(text, &value) && ApplyNumber(image, offset, type, value);
}

std::vector<ImageValue> ParseImage(const QString& text, const QString& fileName, QStringList* errors)
{
    std::vector<ImageValue> values;
    ForEachLine(text, [&](int n, const QString& line) {
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        ImageValue v;
        if (f.size() < 3 || !ParseOffset(f[0], &v.offset) || !kTypes.contains(f[1])) {
            *errors << Where(fileName, n) + "expected <offset> <type> <value>";
            return;
        }
        v.type = f[1];
        v.text = v.type == "str" ? line.section(QRegularExpression(QStringLiteral("\\s+")), 2) : f[2];
        OffsetImage probe;
        if (!ApplyValue(probe, v.offset, v.type, v.text)) {
            *errors << Where(fileName, n) + "value does not fit " + v.type;
            return;
        }
        values.push_back(v);
    });
    return values;
}

std::vector<ScriptStep> ParseScript(const QString& text, const QString& fileName, QStringList* errors)
{
    std::vector<ScriptStep> steps;
    ForEachLine(text, [&](int n, const QString& line) {
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")));
        ScriptStep s;
        const QStringList times = f.value(0).split(QLatin1Char('-'));
        bool okFrom = false;
        bool okTo = true;
        s.fromMs = times.value(0).toLongLong(&okFrom);
        s.toMs = times.size() == 2 ? times[1].toLongLong(&okTo) : s.fromMs;
        const bool ramp = times.size() == 2;
        if (f.size() < 4 || times.size() > 2 || !okFrom || !okTo || s.toMs < s.fromMs ||
            !ParseOffset(f[1], &s.offset) || !kTypes.contains(f[2]) || (ramp && (f.size() < 5 || f[2] == "str"))) {
            *errors << Where(fileName, n) +
                           "expected <ms> <offset> <type> <value> or <ms>-<ms> <offset> <type> "
                           "<start> <end>";
            return;
        }
        s.type = f[2];
        OffsetImage probe;
        if (s.type == "str") {
            s.text = line.section(QRegularExpression(QStringLiteral("\\s+")), 3);
        } else if (!ParseNumber(f[3], &s.start) || !ApplyNumber(probe, s.offset, s.type, s.start) ||
                   (ramp && (!ParseNumber(f[4], &s.end) || !ApplyNumber(probe, s.offset, s.type, s.end)))) {
            *errors << Where(fileName, n) + "value does not fit " + s.type;
            return;
        }
        if (!ramp)
            s.end = s.start;
        steps.push_back(s);
    });
    return steps;
}

void RunScript(std::vector<ScriptStep>& steps, OffsetImage& image, int64_t elapsedMs)
{
    for (ScriptStep& s : steps) {
        if (s.finished || elapsedMs < s.fromMs)
            continue;
        if (s.type == "str") {
            ApplyValue(image, s.offset, s.type, s.text);
            s.finished = true;
            continue;
        }
        double share = 1;
        if (elapsedMs < s.toMs)
            share = static_cast<double>(elapsedMs - s.fromMs) / static_cast<double>(s.toMs - s.fromMs);
        ApplyNumber(image, s.offset, s.type, s.start + (s.end - s.start) * share);
        // A ramp that has reached its end leaves the value to whoever writes it next.
        s.finished = elapsedMs >= s.toMs;
    }
}
