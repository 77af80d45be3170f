#include "platform/agauge/AGaugeModel.h"
#include <QLocale>
#include <algorithm>
#include <cmath>

int AGaugeModel::Selector(int id)
{
    if (id < 0 || id > 0xFFFF)
        throw AGaugeError(kAGaugeBadValue);
    return id;
}

void AGaugeModel::SetElementCounts(int tics, int captions, int scales, int needles, int hubs, int fonts)
{
    tics_.resize(std::size_t(std::max(tics, 0)));
    captions_.resize(std::size_t(std::max(captions, 0)));
    scales_.resize(std::size_t(std::max(scales, 0)));
    needles_.resize(std::size_t(std::max(needles, 0)));
    hubs_.resize(std::size_t(std::max(hubs, 0)));
    fonts_.resize(std::size_t(std::max(fonts, 1)));
    Changed();
}

void AGaugeModel::SetCaptions(int count)
{
    if (count < 0 || count > 0xFFFF)
        throw AGaugeError(kAGaugeBadValue);
    captions_.resize(std::size_t(count));
    Changed();
}

void AGaugeModel::SetHubs(int count)
{
    if (count < 0 || count > 0xFFFF)
        throw AGaugeError(kAGaugeBadValue);
    hubs_.resize(std::size_t(count));
    Changed();
}

QString AGaugeModel::NumberText(double value, int significantDigits)
{
    if (!std::isfinite(value))
        throw AGaugeError(kAGaugeBadValue);
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', significantDigits);
}

void AGaugeModel::SetCaption(float value) { SetCaption(NumberText(double(value), 7)); }

void AGaugeModel::SetCaption(double value) { SetCaption(NumberText(value, 15)); }

void AGaugeModel::SetNeedleValue(const QString& text)
{
    // A text reads with this PC's regional settings, as the control reads
    // any text handed to a number; one in the "." form reads too.
    bool ok = false;
    double v = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw AGaugeError(kAGaugeTypeMismatch);
    SetNeedleValue(v);
}

QString AGaugeModel::NeedleText() const
{
    const AGaugeNeedle& n = Needle();
    if (n.Decimals < 0)
        return NumberText(n.Value, 15);
    return QString::number(n.Value, 'f', n.Decimals);
}

void AGaugeModel::SetNeedleDigitalBrightness(int v)
{
    if (v < 0 || v > 255)
        throw AGaugeError(kAGaugeBadValue);
    Edit(Needle().Brightness, v);
}

void AGaugeModel::SetFontSize(double v)
{
    if (!(v > 0) || v > 2048)
        throw AGaugeError(kAGaugeBadValue);
    Edit(FontAt().Size, v);
}

// Styles other than 0 and 2 draw the rectangular frame; the value itself is
// kept so that a saver writes back what the file held.
void AGaugeModel::SetFrameStyle(int v) { Edit(frameStyle_, v); }

void AGaugeModel::SetBackPicture(const QImage& picture)
{
    backPicture_ = picture;
    Changed();
}
