#include "common/fms/ExecFile.h"
#include "common/classic/Conversions.h"
#include "common/classic/Cp1252.h"
#include "common/classic/RuntimeError.h"
#include <QStringList>
#include <cmath>

namespace {

// A 16-bit count bounds the records; this bounds the memory a bad count asks.
constexpr int kMaxRecords = 32767;

// The items of the file in order. A quoted item runs to its closing quote
// (commas inside belong to it); an unquoted one to the next comma or line end.
class ItemReader {
public:
    explicit ItemReader(const QString& text) : text_(text) {}

    bool Next(QString& item, bool& quoted)
    {
        SkipBlanks();
        if (at_ >= text_.size())
            return false;
        quoted = false;
        if (text_.at(at_) == QLatin1Char('"')) {
            quoted = true;
            const qsizetype close = text_.indexOf(QLatin1Char('"'), at_ + 1);
            const qsizetype end = close < 0 ? text_.size() : close;
            item = text_.mid(at_ + 1, end - at_ - 1);
            at_ = close < 0 ? text_.size() : close + 1;
            SkipBlanks();
            EndItem();
            return true;
        }
        const qsizetype start = at_;
        while (at_ < text_.size() && text_.at(at_) != QLatin1Char(',') && text_.at(at_) != QLatin1Char('\n') &&
               text_.at(at_) != QLatin1Char('\r'))
            ++at_;
        item = text_.mid(start, at_ - start).trimmed();
        EndItem();
        return true;
    }

private:
    void SkipBlanks()
    {
        while (at_ < text_.size() && (text_.at(at_) == QLatin1Char(' ') || text_.at(at_) == QLatin1Char('\t')))
            ++at_;
    }
    // One separator: a comma, or a line end (CR LF counts once), after
    // which a blank line is skipped like the classic runtime skips it.
    void EndItem()
    {
        if (at_ >= text_.size())
            return;
        if (text_.at(at_) == QLatin1Char(',')) {
            ++at_;
            return;
        }
        while (at_ < text_.size() && (text_.at(at_) == QLatin1Char('\r') || text_.at(at_) == QLatin1Char('\n')))
            ++at_;
    }

    const QString& text_;
    qsizetype at_ = 0;
};

class RecordReader {
public:
    explicit RecordReader(const QString& text) : items_(text) {}

    QString Text()
    {
        QString item;
        bool quoted = false;
        if (!items_.Next(item, quoted))
            throw RuntimeError(ErrInputPastEnd);
        return item;
    }
    double Number()
    {
        const QString item = Text();
        if (item.isEmpty())
            return 0;  // an empty item reads as 0, as the classic runtime does
        bool ok = false;
        const double v = item.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw RuntimeError(ErrTypeMismatch);
        return v;
    }
    float Single() { return CSng(Number()); }
    int16_t Integer() { return CInt(Number()); }
    int32_t Long() { return CLng(Number()); }

private:
    ItemReader items_;
};

QString FiveCharacters(const QString& ident)
{
    return ident.left(5).leftJustified(5, QLatin1Char(' '));
}

RouteRecord ReadRecord(RecordReader& r)
{
    RouteRecord w;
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

QString NumberText(double v)
{
    return QString::number(v, 'g', 9);
}

}  // namespace

QString RouteRecord::TrimmedIdent() const
{
    QString t = Ident;
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

bool ExecFile::Parse(const QByteArray& bytes, ExecFile& out, QString* error)
{
    const QString text = FromCp1252(bytes);
    RecordReader reader(text);
    ExecFile file;
    try {
        file.Highest = reader.Integer();
        if (file.Highest > 0) {
            if (file.Highest >= kMaxRecords)
                throw RuntimeError(ErrOverflow);
            file.Records.reserve(static_cast<size_t>(file.Highest) + 1);
            for (int i = 0; i <= file.Highest; ++i)
                file.Records.push_back(ReadRecord(reader));
        }
    } catch (const RuntimeError& e) {
        if (error)
            *error = e.Description();
        return false;
    }
    out = std::move(file);
    return true;
}

QByteArray ExecFile::Text() const
{
    QString t = QString::number(Highest) + QStringLiteral("\r\n");
    const auto q = [](const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); };
    for (const RouteRecord& w : Records) {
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
