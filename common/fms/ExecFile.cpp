#include "common/fms/ExecFile.h"

#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"

namespace {

// A 16-bit count bounds the records; this bounds the memory a bad count asks.
constexpr int kMaxRecords = 32767;

// The items of the file in order, on its bytes. A quoted item runs to its
// closing quote (commas inside belong to it, what follows up to the
// separator does not); an unquoted one to the next comma or line end.
class ItemReader {
public:
    explicit ItemReader(const QByteArray& bytes) : at_(bytes.constData()), end_(bytes.constData() + bytes.size()) {}

    bool Next(std::string_view& item) {
        SkipBlanks();
        if (at_ >= end_) return false;
        if (*at_ == '"') {
            const char* start = at_ + 1;
            const char* close = static_cast<const char*>(std::memchr(start, '"', static_cast<size_t>(end_ - start)));
            const char* stop = close ? close : end_;
            item = std::string_view(start, static_cast<size_t>(stop - start));
            at_ = close ? close + 1 : end_;
            while (at_ < end_ && !IsSeparator(*at_)) ++at_;
            EndItem();
            return true;
        }
        const char* start = at_;
        while (at_ < end_ && !IsSeparator(*at_)) ++at_;
        const char* stop = at_;
        while (stop > start && (stop[-1] == ' ' || stop[-1] == '\t')) --stop;
        item = std::string_view(start, static_cast<size_t>(stop - start));
        EndItem();
        return true;
    }

private:
    static bool IsSeparator(char c) { return c == ',' || c == '\n' || c == '\r'; }
    void SkipBlanks() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\t')) ++at_;
    }
    // One separator: a comma, or a line end (CR LF counts once), after
    // which a blank line is skipped like the classic runtime skips it.
    void EndItem() {
        if (at_ >= end_) return;
        if (*at_ == ',') {
            ++at_;
            return;
        }
        while (at_ < end_ && (*at_ == '\r' || *at_ == '\n')) ++at_;
    }

    const char* at_;
    const char* end_;
};

class RecordReader {
public:
    explicit RecordReader(const QByteArray& bytes) : items_(bytes) {}

    std::string_view Raw() {
        std::string_view item;
        if (!items_.Next(item)) throw RuntimeError(ErrInputPastEnd);
        return item;
    }
    QString Text() {
        const std::string_view item = Raw();
        return FromCp1252(QByteArray(item.data(), static_cast<qsizetype>(item.size())));
    }
    double Number() {
        std::string_view item = Raw();
        if (item.empty()) return 0;  // an empty item reads as 0, as the classic runtime does
        if (item.front() == '+') item.remove_prefix(1);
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

QString FiveCharacters(const QString& ident) {
    return ident.left(5).leftJustified(5, QLatin1Char(' '));
}

ExecRecord ReadRecord(RecordReader& r) {
    ExecRecord w;
    w.Ident = FiveCharacters(r.Text());
    w.Name = r.Text();
    w.SecondText = r.Text();
    w.Frequency = r.Single();
    w.CourseOut = r.Single();
    w.CourseIn = r.Single();
    w.TT = r.Single();
    w.Var = r.Single();
    w.MH = r.Single();
    w.DxInt = r.Single();
    w.DxAc = r.Single();
    w.Time = r.Single();
    w.TmAc = r.Single();
    w.GS = r.Single();
    w.Column15 = r.Single();
    w.Column16 = r.Single();
    w.Tas = r.Single();
    w.Alt = r.Long();
    w.Wca = r.Single();
    w.Number = r.Integer();
    w.WaypointType = r.Text();
    w.Colour = r.Long();
    w.Lat = r.Single();
    w.Lon = r.Single();
    w.VertexLat = r.Single();
    w.VertexLon = r.Single();
    return w;
}

QString NumberText(double v) {
    return QString::number(v, 'g', 9);
}

}  // namespace

QString ExecRecord::TrimmedIdent() const {
    QString t = Ident;
    while (t.endsWith(QLatin1Char(' '))) t.chop(1);
    return t;
}

bool ExecProfFile::Parse(const QByteArray& bytes, ExecProfFile& out, QString* error) {
    RecordReader reader(bytes);
    ExecProfFile file;
    try {
        file.Highest = reader.Integer();
        if (file.Highest > 0) {
            if (file.Highest >= kMaxRecords) throw RuntimeError(ErrOverflow);
            file.Records.reserve(static_cast<size_t>(file.Highest) + 1);
            for (int i = 0; i <= file.Highest; ++i) file.Records.push_back(ReadRecord(reader));
        }
    } catch (const RuntimeError& e) {
        if (error) *error = e.Description();
        return false;
    }
    out = std::move(file);
    return true;
}

QByteArray ExecProfFile::Text() const {
    QString t = QString::number(Highest) + QStringLiteral("\r\n");
    const auto q = [](const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
    for (const ExecRecord& w : Records) {
        const QStringList items{q(w.Ident),
                                q(w.Name),
                                q(w.SecondText),
                                NumberText(w.Frequency),
                                NumberText(w.CourseOut),
                                NumberText(w.CourseIn),
                                NumberText(w.TT),
                                NumberText(w.Var),
                                NumberText(w.MH),
                                NumberText(w.DxInt),
                                NumberText(w.DxAc),
                                NumberText(w.Time),
                                NumberText(w.TmAc),
                                NumberText(w.GS),
                                NumberText(w.Column15),
                                NumberText(w.Column16),
                                NumberText(w.Tas),
                                QString::number(w.Alt),
                                NumberText(w.Wca),
                                QString::number(w.Number),
                                q(w.WaypointType),
                                QString::number(w.Colour),
                                NumberText(w.Lat),
                                NumberText(w.Lon),
                                NumberText(w.VertexLat),
                                NumberText(w.VertexLon)};
        t += items.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return ToCp1252(t);
}
