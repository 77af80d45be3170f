#include "tridomo/render/TextTextures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "common/classic/Conversions.h"
#include "common/classic/Format.h"
#include "common/classic/NumberText.h"
#include "tridomo/model/FontMapping.h"
#include "tridomo/model/modPublic.h"

namespace {

int RoundEven(double v)
{
    if (!std::isfinite(v))
        return 0;
    return static_cast<int>(std::clamp(RoundHalfEven(v), -1.0e6, 1.0e6));
}

QColor FromArgb(uint32_t argb) { return QColor::fromRgba(argb); }

}  // namespace

TextSizeRecord& SharedTextSize()
{
    thread_local TextSizeRecord record;
    return record;
}

void SetTextSize(int16_t resolution)
{
    TextSizeRecord& r = SharedTextSize();
    r.TextResolution = resolution;
    r.TextScale = static_cast<double>(resolution) * 1.1 / 32;
}

TextTextureLayout TextTextureSize(int a, int measuredWidth, int measuredHeight, bool measure, const QString& align,
                                  int textResolution, float z)
{
    TextTextureLayout out;
    a = std::clamp(a, 1, kMaxTextTextureHeight);
    int left = 0;
    int right = a;
    int height = a;
    if (measure) {
        const int w = measuredWidth;
        const float q = w > 0 ? static_cast<float>(measuredHeight) / static_cast<float>(w) : 1.0f;
        const double needed = q > 0 ? RoundHalfEven(static_cast<double>(a) / static_cast<double>(q)) : 0;
        int width = 2 * a;
        while (width < needed && width < kMaxTextTextureWidth)
            width *= 2;
        out.width = std::min(width, kMaxTextTextureWidth);
        out.height = a;
        out.widthRatio = static_cast<float>(out.width) / static_cast<float>(a);
        right = w;
        height = measuredHeight;
        int shift = 0;
        if (align == QLatin1String("C"))
            shift = RoundEven((out.width - w) / 2.0);
        else if (align == QLatin1String("R"))
            shift = out.width - w;
        left += shift;
        right += shift;
    } else {
        out.width = a;
        out.height = 2 * a;
        out.widthRatio = 1;
    }
    // The text starts this far below the texture's top edge.
    const int top = RoundEven((static_cast<double>(textResolution) * 0.6 - static_cast<double>(z)) / 1.5);
    out.rect = QRect(left, top, right - left, height);
    return out;
}

QFont TextTextureFont(const QString& fontName, float z, bool bold, bool italic)
{
    QFont font(InstalledFontFamily(fontName));
    // Points on a 96 dpi surface, as the gauge fonts were sized.
    const double pixels = static_cast<double>(z) * 96.0 / 72.0;
    font.setPixelSize(std::isfinite(pixels) ? static_cast<int>(std::clamp(std::round(pixels), 1.0,
                                                                          static_cast<double>(kMaxTextTextureHeight)))
                                            : 1);
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString GaugeGlyphs(const QString& text)
{
    QString shown = text;
    for (QChar& c : shown) {
        if (c == QChar(1))
            c = QChar(0x25A1);  // an empty entry box
        else if (c == QChar(248))
            c = QChar(0x00B0);  // the degree mark of CDU texts
    }
    return shown;
}

QSize MeasureText(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    QString normalised = GaugeGlyphs(text);
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return QSize(width, metrics.height() * static_cast<int>(lines.size()));
}

QImage DrawTextTexture(const TextTextureLayout& layout, const QFont& font, const QString& text, uint32_t textColour,
                       uint32_t backColour)
{
    QImage image(std::max(layout.width, 1), std::max(layout.height, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(FromArgb(backColour));
    if (text.isEmpty())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(FromArgb(textColour));
    QString normalised = GaugeGlyphs(text);
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    painter.drawText(layout.rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, normalised);
    return image;
}

QString FormatTicLabel(const QString& text, float factor, int16_t decimals)
{
    if (text.isEmpty())
        return text;
    QString rest = text;
    bool minus = false;
    if (rest.startsWith(QLatin1Char('-'))) {
        rest.remove(0, 1);
        minus = true;
    }
    if (!IsNumericText(rest))
        return rest;
    const double value = CDbl(rest);
    const float b = CSng(value) != 0 ? CSng(value * static_cast<double>(factor)) : 0.0f;
    const float r = modPublic::RoundDecimals(b, decimals);
    const QString s = SingleText(r);
    const int places = static_cast<int>(rest.size());
    QString pattern;
    if (r != 0) {
        if (decimals < 1) {
            pattern = QString(places, QLatin1Char('0'));
        } else {
            const int whole = places - decimals - 1;
            pattern =
                QString(std::max(whole, 0), QLatin1Char('0')) + QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
        }
    } else {
        pattern = QString(std::max<int>(static_cast<int>(SingleText(factor).size()) + places - 1, 0), QLatin1Char('0'));
    }
    const QString shown = FormatText(s, pattern);
    return minus ? QLatin1Char('-') + shown : shown;
}

QString TicNumberText(float value, float factor, int16_t decimals)
{
    return SingleText(
        modPublic::RoundDecimals(CSng(static_cast<double>(value) * static_cast<double>(factor)), decimals));
}

QString ReadoutText(const QString& valueText, int16_t decimals)
{
    if (!IsNumericText(valueText))
        return valueText;
    const float rounded = modPublic::RoundDecimals(CSng(CDbl(valueText)), decimals);
    if (decimals <= 0)
        return SingleText(rounded);
    return Format(static_cast<double>(rounded), QLatin1Char('.') + QString(decimals, QLatin1Char('0')));
}
