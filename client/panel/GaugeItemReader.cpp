#include "client/panel/GaugeItemReader.h"
#include <QRegularExpression>
#include <cmath>
#include "common/classic/Conversions.h"
#include "common/classic/RuntimeError.h"

GaugeItemReader::Item GaugeItemReader::Next()
{
    if (seq_.Eof())
        throw RuntimeError(ErrInputPastEnd);
    Item item;
    item.Label = seq_.InputText();
    if (seq_.Eof())
        throw RuntimeError(ErrInputPastEnd);
    item.Value = seq_.Input();
    return item;
}

QString GaugeItemReader::ShapeLine()
{
    if (seq_.Eof())
        throw RuntimeError(ErrInputPastEnd);
    const QString line = seq_.LineInput();
    if (line.size() < 10)
        throw RuntimeError(ErrInvalidCall);
    QString shape = line.mid(10);
    shape.remove(QLatin1Char('"'));
    return shape;
}

FontBlock GaugeItemReader::NextFont()
{
    FontBlock f;
    f.Name = Next().Value.ToText();
    f.Size = NextSingle();
    f.Bold = Flag(Next().Value);
    f.Italic = Flag(Next().Value);
    f.Strikethru = Flag(Next().Value);
    f.Underline = Flag(Next().Value);
    return f;
}

void GaugeItemReader::ReadFonts(const Item& first, int fonts, std::vector<FontBlock>& blocks, std::vector<float>& sizes)
{
    if (first.Value.IsText() && first.Value.ToText() == QLatin1String("All")) {
        for (int i = 0; i < fonts; ++i)
            blocks.push_back(NextFont());
        return;
    }
    sizes.push_back(Single(first.Value));
    sizes.push_back(NextSingle());
}

float GaugeItemReader::Single(const Variant& v)
{
    if (v.IsNumber())
        return CSng(v.ToDouble());
    if (v.IsText()) {
        bool ok = false;
        const double d = TrimBlanks(v.ToText()).toDouble(&ok);
        if (ok && std::isfinite(d))
            return CSng(d);
    }
    throw RuntimeError(ErrTypeMismatch);
}

int GaugeItemReader::Whole(float v)
{
    const float n = std::nearbyint(v);
    if (!(n >= -32768.0f && n <= 32767.0f))
        throw RuntimeError(ErrOverflow);
    return static_cast<int>(n);
}

int32_t GaugeItemReader::Long(const Variant& v) { return CLng(static_cast<double>(Single(v))); }

bool GaugeItemReader::Flag(const Variant& v)
{
    if (v.kind() == Variant::Kind::Boolean)
        return v.ToDouble() != 0;
    if (v.IsText()) {
        const QString t = TrimBlanks(v.ToText());
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return false;
    }
    return Single(v) != 0;
}

QString SafeImageName(const QString& value)
{
    QString name = TrimBlanks(value);
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (name.startsWith(QLatin1Char('/')))
        name.remove(0, 1);
    const QStringList parts = name.split(QLatin1Char('/'));
    if (parts.size() < 2)
        return {};
    if (parts.first().compare(QLatin1String("GBmp"), Qt::CaseInsensitive) != 0 &&
        parts.first().compare(QLatin1String("MBmp"), Qt::CaseInsensitive) != 0)
        return {};
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9 _.()+-]+$"));
    for (const QString& p : parts)
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..") || !plain.match(p).hasMatch())
            return {};
    return parts.join(QLatin1Char('/'));
}
