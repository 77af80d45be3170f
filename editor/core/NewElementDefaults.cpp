#include "editor/core/NewElementDefaults.h"
#include "tridomo/model/TridomoModel.h"

void NewElementDefaults::Write(TridomoModel& g, const QString& kind)
{
    constexpr int32_t kWhite = 0xFFFFFF;
    if (kind == QLatin1String("Tic")) {
        g.SetTicON(true);
        g.SetTicOpacity(255);
        g.SetTicColor(kWhite);
        g.SetTicDelta(1.0);
        g.SetTicFloatOffset(0.0);
        g.SetTicFontID(0);
        g.SetTicInnerRadius(16.0);
        g.SetTicLabel(true);
        g.SetTicLabelRadius(13.0);
        g.SetTicLabelRotated(false);
        g.SetTicLabelXtraRotated(false);
        g.SetTicOuterRadius(18.0);
        g.SetTicScaleID(0);
        g.SetTicStartValue(0.0);
        g.SetTicStopValue(100.0);
        g.SetTicStyle(0);
        g.SetTicWidth(0.6);
        g.SetTicNormal(0);
        g.SetTicFactor(1.0F);
        g.SetTicOffset(0.0F);
        g.SetTicLabelOffset(0.0F);
        g.SetTicLabelColor(kWhite);
        g.SetTicLabelBackColor(-1);
        g.SetTicLabelInvert(false);
        g.SetTicLabels(0);
    } else if (kind == QLatin1String("Annular")) {
        g.SetAnnularOn(true);
        g.SetAnnularColor(kWhite);
        g.SetAnnularFloatOffset(0.0);
        g.SetAnnularInnerRadius(16.0);
        g.SetAnnularOuterRadius(18.0);
        g.SetAnnularScaleID(0);
        g.SetAnnularStartValue(0.0);
        g.SetAnnularStopValue(100.0);
        g.SetAnnularNormal(0);
        g.SetAnnularOffset(0.0F);
    } else if (kind == QLatin1String("Needle")) {
        g.SetNeedleOn(true);
        g.SetNeedleColor(kWhite);
        g.SetNeedleDigital(false);
        g.SetNeedleDigitalColor(kWhite);
        g.SetNeedleDigitalBackColor(-1);
        g.SetNeedleDigitalDecimals(0);
        g.SetNeedleDigitalFontID(0);
        g.SetNeedleDigitalX(0.0);
        g.SetNeedleDigitalY(-13.0);
        g.SetNeedleLength(15.3);
        g.SetNeedleScaleID(0);
        g.SetNeedleShape(QStringLiteral("0"));
        g.SetNeedleStyle(1);
        g.SetNeedleValue(20.0);
        g.SetNeedleWidth(15.3);
        g.SetNeedleBase(0.0);
        g.SetNeedleNormal(0);
        g.SetNeedleImage(QString());
    } else if (kind == QLatin1String("Bug")) {
        g.SetBugScaleID(0);
        g.SetBugTicID(0);
        g.SetBugOn(true);
        g.SetBugLength(4.2);
        g.SetBugWidth(4.2);
        g.SetBugBase(14.5);
        g.SetBugNormal(0);
        g.SetBugImage(QString());
        g.SetBugColor(0x0080FF);
    } else if (kind == QLatin1String("Icon")) {
        g.SetIconOn(true);
        g.SetIconOpacity(255);
        g.SetIconColor(kWhite);
        g.SetIconHeight(10.0);
        g.SetIconWidth(10.0);
        g.SetIconX(0.0);
        g.SetIconY(0.0);
        g.SetIconImage(QString());
    }
}
