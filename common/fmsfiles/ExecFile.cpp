#include "common/fmsfiles/ExecFile.h"
#include "common/classic/Cp1252.h"
#include "common/classic/NumberText.h"
#include <QSaveFile>
#include <QList>
#include <cmath>
#include <limits>

namespace {

QString CleanText(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text.left(ExecFile::kMaxText);
}

QString FieldText(QByteArray field)
{
    field = field.trimmed();
    if (field.size() >= 2 && field.startsWith('"') && field.endsWith('"'))
        field = field.mid(1, field.size() - 2);
    return FromCp1252(field);
}

bool Number(const QString& text, double& value)
{
    bool ok = false;
    // C locale: "." is the decimal point whatever this PC's settings say.
    value = text.toDouble(&ok);
    return ok && std::isfinite(value);
}

template <typename Int>
bool Whole(const QString& text, Int& value)
{
    double v = 0;
    if (!Number(text, v))
        return false;
    v = std::nearbyint(v);  // halves to the even neighbour
    if (v < static_cast<double>(std::numeric_limits<Int>::min()) ||
        v > static_cast<double>(std::numeric_limits<Int>::max()))
        return false;
    value = static_cast<Int>(v);
    return true;
}

bool Single(const QString& text, float& value)
{
    double v = 0;
    if (!Number(text, v) || std::fabs(v) > std::numeric_limits<float>::max())
        return false;
    value = static_cast<float>(v);
    return true;
}

QList<QByteArray> Lines(const QByteArray& bytes)
{
    QByteArray text = bytes;
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QList<QByteArray> lines = text.split('\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

// One record line; the message names the field that failed.
bool Record(const QByteArray& line, RouteRecord& r, QString& message)
{
    const QList<QByteArray> raw = line.split(',');
    if (raw.size() != ExecFile::kFields) {
        message = QStringLiteral("%1 fields where %2 belong").arg(raw.size()).arg(ExecFile::kFields);
        return false;
    }
    QStringList f;
    for (const QByteArray& field : raw)
        f << FieldText(field);
    if (f[0].size() > 5) {
        message = QStringLiteral("an ident has at most five characters: %1").arg(CleanText(f[0]));
        return false;
    }
    r.SetIdent(CleanText(f[0]));
    r.Name = CleanText(f[1]);
    r.Remark = CleanText(f[2]);
    float* const singles[] = {&r.Freq, &r.CrsOut, &r.CrsIn, &r.TT, &r.Var, &r.MH, &r.DxInt,
                              &r.DxAc, &r.Time, &r.TmAc, &r.GS, &r.Spare1, &r.Spare2, &r.TAS};
    for (int i = 0; i < 14; ++i) {
        if (!Single(f[3 + i], *singles[i])) {
            message = QStringLiteral("field %1 is no number: %2").arg(4 + i).arg(CleanText(f[3 + i]));
            return false;
        }
    }
    const auto fail = [&](int index) {
        message = QStringLiteral("field %1 is no number: %2").arg(index + 1).arg(CleanText(f[index]));
        return false;
    };
    if (!Whole(f[17], r.Alt))
        return fail(17);
    if (!Single(f[18], r.WCA))
        return fail(18);
    if (!Whole(f[19], r.MHWhole))
        return fail(19);
    r.Type = CleanText(f[20]);
    if (!Whole(f[21], r.Color))
        return fail(21);
    if (!Single(f[22], r.Lat))
        return fail(22);
    if (!Single(f[23], r.Lon))
        return fail(23);
    if (std::fabs(r.Lat) > 90.0f || std::fabs(r.Lon) > 180.0f) {
        message = QStringLiteral("position off the globe: %1, %2").arg(r.Lat).arg(r.Lon);
        return false;
    }
    float vertex = 0;
    if (!Single(f[24], vertex))
        return fail(24);
    if (!Single(f[25], vertex))
        return fail(25);
    return true;
}

}  // namespace

QString ExecFile::Error::Text() const
{
    return line > 0 ? QStringLiteral("EXEC line %1: %2").arg(line).arg(message) : QStringLiteral("EXEC: ") + message;
}

bool ExecFile::Parse(const QByteArray& bytes, std::vector<RouteRecord>& legs, Error& error)
{
    const QList<QByteArray> lines = Lines(bytes);
    if (lines.isEmpty()) {
        error = {0, QStringLiteral("empty")};
        return false;
    }
    int n = 0;
    // The count may carry more items after it, as any Input # list may.
    const QString count = FieldText(lines[0].split(',').first());
    if (!Whole(count, n) || n < 0 || n > kMaxIndex) {
        error = {1, QStringLiteral("the highest index must be a whole number from 0 to %1: %2")
                        .arg(kMaxIndex)
                        .arg(CleanText(count))};
        return false;
    }
    if (lines.size() - 1 < n + 1) {
        error = {0, QStringLiteral("%1 records where %2 belong").arg(lines.size() - 1).arg(n + 1)};
        return false;
    }
    if (lines.size() - 1 > n + 1) {
        error = {n + 3, QStringLiteral("more records than the highest index %1 allows").arg(n)};
        return false;
    }
    std::vector<RouteRecord> fresh(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        QString message;
        if (!Record(lines[i + 1], fresh[static_cast<size_t>(i)], message)) {
            error = {i + 2, message};
            return false;
        }
    }
    legs = std::move(fresh);
    return true;
}

namespace {

// Texts go out unquoted: a comma would split the field.
QByteArray TextField(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return ToCp1252(t);
}

QByteArray SingleField(float value)
{
    return SingleDotText(value).toLatin1();
}

// The vertex is kept in radians and written in degrees, in double precision.
QByteArray VertexField(float radians)
{
    return DoubleDotText(static_cast<double>(radians) * 57.295777918682).toLatin1();
}

}  // namespace

QByteArray ExecFile::Format(const std::vector<RouteRecord>& legs)
{
    const int n = static_cast<int>(legs.size()) - 1;
    QByteArray text = PrintNumberText(n, false).toLatin1() + "\r\n";
    for (const RouteRecord& r : legs) {
        QList<QByteArray> f;
        f << TextField(r.Ident) << TextField(r.Name) << TextField(r.Remark);
        for (float v : {r.Freq, r.CrsOut, r.CrsIn, r.TT, r.Var, r.MH, r.DxInt, r.DxAc, r.Time, r.TmAc, r.GS,
                        r.Spare1, r.Spare2, r.TAS})
            f << SingleField(v);
        f << QByteArray::number(r.Alt) << SingleField(r.WCA) << QByteArray::number(r.MHWhole) << TextField(r.Type)
          << QByteArray::number(r.Color) << SingleField(r.Lat) << SingleField(r.Lon) << VertexField(r.VertexLat)
          << VertexField(r.VertexLon);
        text += f.join(',') + "\r\n";
    }
    return text;
}

bool ExecFile::Write(const QString& path, const std::vector<RouteRecord>& legs, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray text = Format(legs);
    if (file.write(text) != text.size() || !file.commit()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
