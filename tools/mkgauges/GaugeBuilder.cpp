#include "tools/mkgauges/GaugeBuilder.h"
#include <QDir>
#include <QFileInfo>

namespace GaugeBuilder {

void SetPlace(TridomoModel& m, Place p)
{
    m.SetControlTop(static_cast<int16_t>(p.top));
    m.SetControlLeft(static_cast<int16_t>(p.left));
    m.SetControlHeight(static_cast<int16_t>(p.side));
    m.SetControlWidth(static_cast<int16_t>(p.side));
}

void Start(TridomoModel& m, const QString& name, const QString& family, Place p, const QString& codeBase)
{
    m.SetFamily(family);
    m.SetCodeBase(codeBase.isEmpty() ? family : codeBase);
    m.SetGaugeName(name);
    m.SetMode(QStringLiteral("A"));
    m.SetDispType(QStringLiteral("LCD"));
    m.SetGaugeFieldOfView(45);
    m.SetInflateLinScale(1);
    m.SetQuadSize(2);
    m.SetRelativeResolution(2);
    SetPlace(m, p);
    m.SetBackColor(0);
    m.SetBackPicScale(1);
    m.SetMaskPicScale(1);
    m.SetFramePicScale(1);
    m.SetFrameColor(kGrey);
    m.SetFrameShape(QStringLiteral("Round"));
    m.AddFont(kOne);
    m.SetFont(QStringLiteral("Arial"));
    m.SetFontname(QStringLiteral("Arial"));
    m.SetFontSize(9);
    m.SetFontResolution(64);
}

void Scale(TridomoModel& m, int id, double min, double max, double start, double stop)
{
    while (m.Scales() <= id)
        m.AddScale(kOne);
    m.SetScaleID(static_cast<int16_t>(id));
    m.SetScaleON(true);
    m.SetScaleMinValue(min);
    m.SetScaleMaxValue(max);
    m.SetScaleStartAngle(start);
    m.SetScaleStopAngle(stop);
    m.SetScaleRelSize(1);
    m.SetScaleDrawOrder(0);
    m.SetScaleClipMin(21.71573f);
    m.SetScaleClipMax(50);
}

namespace {
void SetRing(TridomoModel& m, const TicRing& t)
{
    m.SetTicON(t.on);
    m.SetTicOpacity(255);
    m.SetTicScaleID(static_cast<int16_t>(t.scale));
    m.SetTicStartValue(t.start);
    m.SetTicStopValue(t.stop);
    m.SetTicDelta(t.delta);
    m.SetTicInnerRadius(t.inner);
    m.SetTicOuterRadius(t.outer);
    m.SetTicWidth(t.width);
    m.SetTicColor(t.colour);
    m.SetTicLabel(t.label);
    m.SetTicLabelRadius(t.inner - 3);
    m.SetTicLabelColor(t.colour);
    m.SetTicLabelBackColor(kNone);
    m.SetTicFactor(static_cast<float>(t.factor));
}
}  // namespace

void Tic(TridomoModel& m, const TicRing& t)
{
    m.AddTic(kOne);
    SetRing(m, t);
}

void SetTic(TridomoModel& m, int k, const TicRing& t)
{
    if (k >= m.tics()) {
        Tic(m, t);
        return;
    }
    m.SetTicID(static_cast<int16_t>(k));
    SetRing(m, t);
    m.SetTicLabels(0);
    m.SetTicDecimals(0);
}

void Labels(TridomoModel& m, const QStringList& texts)
{
    m.SetTicLabelRepeat(1);
    m.SetTicLabels(static_cast<int16_t>(texts.size()));
    for (int i = 0; i < texts.size(); ++i)
        m.SetLabelValue(Variant::FromInteger(i), texts[i]);
}

void Needle(TridomoModel& m, int scale, double length, double width, int32_t colour, bool on)
{
    m.AddNeedle(kOne);
    m.SetNeedleOn(on);
    m.SetNeedleScaleID(static_cast<int16_t>(scale));
    m.SetNeedleLength(length);
    m.SetNeedleWidth(width);
    m.SetNeedleColor(colour);
    m.SetNeedleShape(QStringLiteral("Standard"));
}

void Bug(TridomoModel& m, int scale, int tic, double base, int32_t colour, bool on)
{
    m.AddBug(kOne);
    m.SetBugOn(on);
    m.SetBugScaleID(static_cast<int16_t>(scale));
    m.SetBugTicID(static_cast<int16_t>(tic));
    m.SetBugBase(base);
    m.SetBugLength(2);
    m.SetBugWidth(2);
    m.SetBugColor(colour);
}

void Caption(TridomoModel& m, const QString& text, double x, double y, int32_t colour, int font)
{
    m.AddCaption(kOne);
    m.SetCaptionOn(true);
    m.SetCaption(text);
    m.SetCaptionLength(static_cast<int16_t>(text.size() > 0 ? text.size() : 4));
    m.SetCaptionColor(colour);
    m.SetCaptionBackColor(kNone);
    m.SetCaptionAlign(QStringLiteral("C"));
    m.SetCaptionFontID(static_cast<int16_t>(font));
    m.SetCaptionX(x);
    m.SetCaptionY(y);
}

void Icon(TridomoModel& m, double x, double y, bool on)
{
    m.AddIcon(kOne);
    m.SetIconOn(on);
    m.SetIconOpacity(255);
    m.SetIconColor(kWhite);
    m.SetIconX(x);
    m.SetIconY(y);
    m.SetIconHeight(4);
    m.SetIconWidth(4);
}

void Annular(TridomoModel& m, int scale, double start, double stop, double inner, double outer, int32_t colour, bool on)
{
    m.AddAnnular(kOne);
    m.SetAnnularOn(on);
    m.SetAnnularScaleID(static_cast<int16_t>(scale));
    m.SetAnnularStartValue(start);
    m.SetAnnularStopValue(stop);
    m.SetAnnularInnerRadius(inner);
    m.SetAnnularOuterRadius(outer);
    m.SetAnnularColor(colour);
}

void Hub(TridomoModel& m)
{
    m.AddHub(kOne);
    m.SetHubOn(true);
    m.SetHubColor(kGrey);
    m.SetHubRadius(2);
}

// The primary flight display: every element the display pass writes, at the
// index it writes it. Scale 0 attitude, 1 speed tape, 2 altitude tape,

void TextsOverNeedles(TridomoModel& m)
{
    if (m.Scales() < 2) {
        m.SetScaleID(0);
        const double min = m.ScaleMinValue(), max = m.ScaleMaxValue();
        const double start = m.ScaleStartAngle(), stop = m.ScaleStopAngle();
        Scale(m, 1, min, max, start, stop);
    }
    m.SetCaptionDrawOrder(static_cast<int16_t>(m.Scales() - 1));
}

void TextsUnderNeedles(TridomoModel& m) { m.SetCaptionDrawOrder(0); }

void Root(TridomoModel& m, const QString& folder)
{
    const QFileInfo where(QDir(folder).absolutePath());
    m.SetVantrelPath(where.absolutePath());
    m.SetCockpitPath(where.fileName());
}

}  // namespace GaugeBuilder
