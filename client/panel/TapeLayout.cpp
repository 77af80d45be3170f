#include "client/panel/TapeLayout.h"

namespace TapeLayouts {

bool IsPrimary(const QString& kind)
{
    return kind == QLatin1String("tpEPR") || kind == QLatin1String("tpN1") || kind == QLatin1String("tpN2") ||
           kind == QLatin1String("tpEGT");
}

int FamilyIndex(const QString& family)
{
    if (family == QLatin1String("747"))
        return 0;
    if (family == QLatin1String("F100"))
        return 1;
    return 2;
}

const TapeLayout& Primary()
{
    static const TapeLayout layout = [] {
        TapeLayout l;
        l.family = QStringLiteral("747");
        l.start = {0, false};
        l.end = {18, true};
        l.lineDepth = 0.07;
        l.tapeReadTic = 2;
        l.tapeTics = {2, 5};
        l.numeralTic = 6;
        l.companionTics = {7};
        return l;
    }();
    return layout;
}

const TapeLayout& Secondary(int family)
{
    static const std::vector<TapeLayout> layouts = [] {
        TapeLayout b747;
        b747.family = QStringLiteral("747");
        b747.lines = false;  // the preset's lines stay
        b747.start = {7, false};
        b747.end = {9, true};
        b747.tapeTics = {5, 6};
        b747.companionTics = {1, 2};
        TapeLayout f100;
        f100.family = QStringLiteral("F100");
        f100.start = {2, false};
        f100.end = {9, true};
        f100.tapeReadTic = 1;
        f100.tapeTics = {1};
        f100.vibrationTapeTics = {15};
        f100.companionTics = {2};
        TapeLayout b737;
        b737.family = QStringLiteral("737");
        b737.start = {7, false};
        b737.end = {9, false};
        b737.tapeReadTic = 5;
        b737.tapeTics = {5, 6};
        b737.companionTics = {1, 2};
        return std::vector<TapeLayout>{b747, f100, b737};
    }();
    return layouts[static_cast<size_t>(family >= 0 && family <= 2 ? family : 2)];
}

bool LinePosition(double start, double end, double max, double v, double& position)
{
    if (max == 0 || start == end)
        return false;
    position = start + v * (end - start) / max;
    return true;
}

bool LineValue(double start, double end, double max, double radius, double& value)
{
    if (max == 0 || start == end)
        return false;
    value = (radius - start) * max / (end - start);
    return true;
}

}  // namespace TapeLayouts
