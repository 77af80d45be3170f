#include "common/fmsfiles/ExecFile.h"
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/NumberText.h"
#include "common/classic/RuntimeError.h"
#include "common/files/MarkedSaveFile.h"
#include "common/files/RegularFile.h"

namespace {

// The vertex is kept in radians and written in degrees with this factor.
constexpr double kVertexDegrees = 57.295777918682;

QString CleanText(QString text)
{
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control; });
    return text;
}

// A text field as the record keeps it; false for one longer than any label
// needs, which no file of our writer holds.
bool Text(const QString& field, QString& text)
{
    text = CleanText(field);
    return text.size() <= ExecFile::kMaxText;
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
    const auto tooLong = [&](int index) {
        message = QStringLiteral("field %1 is longer than %2 characters: %3")
                      .arg(index + 1)
                      .arg(ExecFile::kMaxText)
                      .arg(RegularFile::Excerpt(f[index]));
        return false;
    };
    if (f[0].size() > 5) {
        message = QStringLiteral("an ident has at most five characters: %1").arg(RegularFile::Excerpt(f[0]));
        return false;
    }
    r.SetIdent(CleanText(f[0]));
    if (!Text(f[1], r.Name))
        return tooLong(1);
    if (!Text(f[2], r.Remark))
        return tooLong(2);
    float* const singles[] = {&r.Freq, &r.CrsOut, &r.CrsIn, &r.TT, &r.Var,    &r.MH,     &r.DxInt,
                              &r.DxAc, &r.Time,   &r.TmAc,  &r.GS, &r.Spare1, &r.Spare2, &r.TAS};
    for (int i = 0; i < 14; ++i) {
        if (!Single(f[3 + i], *singles[i])) {
            message = QStringLiteral("field %1 is no number: %2").arg(4 + i).arg(RegularFile::Excerpt(f[3 + i]));
            return false;
        }
    }
    const auto fail = [&](int index) {
        message = QStringLiteral("field %1 is no number: %2").arg(index + 1).arg(RegularFile::Excerpt(f[index]));
        return false;
    };
    if (!Whole(f[17], r.Alt))
        return fail(17);
    if (!Single(f[18], r.WCA))
        return fail(18);
    if (!Whole(f[19], r.MHWhole))
        return fail(19);
    if (!Text(f[20], r.Type))
        return tooLong(20);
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
                        .arg(RegularFile::Excerpt(count))};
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

// Texts go out unquoted: a comma would split the field. A text longer than
// the readers take is cut, so every file written reads back.
QByteArray TextField(const QString& text)
{
    QString t = text.left(ExecFile::kMaxText);
    t.replace(QLatin1Char(','), QLatin1Char(' '));
    t.replace(QLatin1Char('\r'), QLatin1Char(' '));
    t.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return ToCp1252(t);
}

QByteArray SingleField(float value) { return SingleDotText(value).toLatin1(); }

// The vertex is kept in radians and written in degrees, in double precision.
QByteArray VertexField(float radians)
{
    return DoubleDotText(static_cast<double>(radians) * kVertexDegrees).toLatin1();
}

}  // namespace

QByteArray ExecFile::Format(const std::vector<RouteRecord>& legs)
{
    const int n = static_cast<int>(legs.size()) - 1;
    QByteArray text = PrintNumberText(n, false).toLatin1() + "\r\n";
    for (const RouteRecord& r : legs) {
        QList<QByteArray> f;
        f << TextField(r.Ident) << TextField(r.Name) << TextField(r.Remark);
        for (float v : {r.Freq, r.CrsOut, r.CrsIn, r.TT, r.Var, r.MH, r.DxInt, r.DxAc, r.Time, r.TmAc, r.GS, r.Spare1,
                        r.Spare2, r.TAS})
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
    MarkedSaveFile file(path);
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

namespace {
void (*betweenRenames)() = nullptr;
}

void ExecFile::SetBetweenRenamesHook(void (*hook)()) { betweenRenames = hook; }

int ExecFile::PairMark(const QByteArray& bytes)
{
    // Record 0 is the second line; its sixteenth field is the mark.
    const QList<QByteArray> lines = Lines(bytes.left(64 * 1024));
    if (lines.size() < 2)
        return 0;
    const QList<QByteArray> fields = lines[1].split(',');
    if (fields.size() < 16)
        return 0;
    int mark = 0;
    if (!Whole(FieldText(fields[15]), mark) || mark < 1 || mark > kMaxPairMark)
        return 0;
    return mark;
}

bool ExecFile::SamePair(const QByteArray& route, const QByteArray& profile, QString* why)
{
    const int a = PairMark(route);
    const int b = PairMark(profile);
    if (a == 0 || b == 0 || a == b)
        return true;
    if (why)
        *why = QStringLiteral("EXEC and PROF were not written together (marks %1 and %2): the pair is refused")
                   .arg(a)
                   .arg(b);
    return false;
}

bool ExecFile::WritePair(const QString& routePath, const std::vector<RouteRecord>& routeLegs,
                         const QString& profilePath, const std::vector<RouteRecord>& profileLegs, QString& error)
{
    MarkedSaveFile routeFile(routePath);
    MarkedSaveFile profileFile(profilePath);
    const auto fail = [&error](const QString& path, const MarkedSaveFile& file) {
        error = QFileInfo(path).fileName() + QStringLiteral(": ") + file.errorString();
        return false;
    };
    QByteArray oldRoute;
    bool hadRoute = false;
    if (QFile old(routePath); old.open(QIODevice::ReadOnly)) {
        oldRoute = old.readAll();
        hadRoute = true;
    }
    QByteArray oldProfile;
    if (QFile old(profilePath); old.open(QIODevice::ReadOnly))
        oldProfile = old.read(64 * 1024);
    // One above either old mark, so the new pair matches neither old file.
    int mark = std::max(PairMark(oldRoute), PairMark(oldProfile)) + 1;
    if (mark > kMaxPairMark)
        mark = 1;
    std::vector<RouteRecord> route = routeLegs;
    std::vector<RouteRecord> profile = profileLegs;
    for (std::vector<RouteRecord>* legs : {&route, &profile})
        if (!legs->empty())
            legs->front().Spare2 = static_cast<float>(mark);
    const QByteArray routeText = Format(route);
    const QByteArray profileText = Format(profile);
    if (!routeFile.open(QIODevice::WriteOnly) || routeFile.write(routeText) != routeText.size())
        return fail(routePath, routeFile);
    if (!profileFile.open(QIODevice::WriteOnly) || profileFile.write(profileText) != profileText.size())
        return fail(profilePath, profileFile);

    // Both are written out; now they replace the old files.
    if (!routeFile.commit()) {
        profileFile.cancelWriting();
        return fail(routePath, routeFile);
    }
    if (betweenRenames)
        betweenRenames();
    if (!profileFile.commit()) {
        fail(profilePath, profileFile);
        // The new route must not stand beside the old profile.
        if (hadRoute) {
            MarkedSaveFile back(routePath);
            if (back.open(QIODevice::WriteOnly) && back.write(oldRoute) == oldRoute.size())
                back.commit();
        } else {
            QFile::remove(routePath);
        }
        return false;
    }
    return true;
}

namespace {

// A 16-bit count bounds the records; this bounds the memory a bad count asks.
constexpr int kMaxItemRecords = 32767;

// The items of the file in order, on its bytes. A quoted item runs to its
// closing quote (commas inside belong to it, what follows up to the
// separator does not); an unquoted one to the next comma or line end.
class ItemReader {
public:
    explicit ItemReader(const QByteArray& bytes) : at_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}

    bool Next(std::string_view& item)
    {
        SkipBlanks();
        if (at_ >= end_)
            return false;
        if (*at_ == '"') {
            const char* start = at_ + 1;
            const char* close = static_cast<const char*>(std::memchr(start, '"', static_cast<size_t>(end_ - start)));
            const char* stop = close ? close : end_;
            item = std::string_view(start, static_cast<size_t>(stop - start));
            at_ = close ? close + 1 : end_;
            while (at_ < end_ && !IsSeparator(*at_))
                ++at_;
            EndItem();
            return true;
        }
        const char* start = at_;
        while (at_ < end_ && !IsSeparator(*at_))
            ++at_;
        const char* stop = at_;
        while (stop > start && (stop[-1] == ' ' || stop[-1] == '\t'))
            --stop;
        item = std::string_view(start, static_cast<size_t>(stop - start));
        EndItem();
        return true;
    }

private:
    static bool IsSeparator(char c) { return c == ',' || c == '\n' || c == '\r'; }
    void SkipBlanks()
    {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\t'))
            ++at_;
    }
    // One separator: a comma, or a line end (CR LF counts once), after
    // which a blank line is skipped like the classic runtime skips it.
    void EndItem()
    {
        if (at_ >= end_)
            return;
        if (*at_ == ',') {
            ++at_;
            return;
        }
        while (at_ < end_ && (*at_ == '\r' || *at_ == '\n'))
            ++at_;
    }

    const char* at_;
    const char* end_;
};

// Typed items; a missing item or a number that does not parse throws the
// runtime's error.
class ItemValues {
public:
    explicit ItemValues(const QByteArray& bytes) : items_(bytes) {}

    std::string_view Raw()
    {
        std::string_view item;
        if (!items_.Next(item))
            throw RuntimeError(ErrInputPastEnd);
        return item;
    }
    QString Text()
    {
        const std::string_view item = Raw();
        return FromCp1252(QByteArray(item.data(), static_cast<qsizetype>(item.size())));
    }
    double Number()
    {
        std::string_view item = Raw();
        if (item.empty())
            return 0;  // an empty item reads as 0, as the classic runtime does
        if (item.front() == '+')
            item.remove_prefix(1);
        double v = 0;
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), v);
        if (ec != std::errc() || end != item.data() + item.size() || !std::isfinite(v))
            throw RuntimeError(ErrTypeMismatch);
        return v;
    }
    float Single() { return CSng(Number()); }
    int16_t Integer() { return CInt(Number()); }
    int32_t Long() { return CLng(Number()); }

private:
    ItemReader items_;
};

RouteRecord ItemRecord(ItemValues& v)
{
    RouteRecord r;
    r.SetIdent(v.Text());
    r.Name = v.Text();
    r.Remark = v.Text();
    for (float* single : {&r.Freq, &r.CrsOut, &r.CrsIn, &r.TT, &r.Var, &r.MH, &r.DxInt, &r.DxAc, &r.Time, &r.TmAc,
                          &r.GS, &r.Spare1, &r.Spare2, &r.TAS})
        *single = v.Single();
    r.Alt = v.Long();
    r.WCA = v.Single();
    r.MHWhole = v.Integer();
    r.Type = v.Text();
    r.Color = v.Long();
    r.Lat = v.Single();
    r.Lon = v.Single();
    r.VertexLat = static_cast<float>(v.Single() / kVertexDegrees);
    r.VertexLon = static_cast<float>(v.Single() / kVertexDegrees);
    return r;
}

}  // namespace

bool ExecFile::ParseItems(const QByteArray& bytes, Listing& out, QString& error)
{
    ItemValues values(bytes);
    Listing fresh;
    try {
        fresh.highest = values.Integer();
        if (fresh.highest > 0) {
            if (fresh.highest >= kMaxItemRecords)
                throw RuntimeError(ErrOverflow);
            fresh.records.reserve(static_cast<size_t>(fresh.highest) + 1);
            for (int i = 0; i <= fresh.highest; ++i)
                fresh.records.push_back(ItemRecord(values));
        }
    } catch (const RuntimeError& e) {
        error = e.Description();
        return false;
    }
    out = std::move(fresh);
    return true;
}
