#include "client/state/ClientGlobals.h"
#include <QElapsedTimer>
#include "common/link/WireNumbers.h"

namespace {
QChar OneCharacter(const QString& s) { return s.size() == 1 ? s.at(0) : QChar(); }
}  // namespace

QString ClientGlobals::FromServerNumbers(const QString& text) const
{
    return Link::WithDecimalSeparator(text, OneCharacter(ServerDecimalSeparator), OneCharacter(DecimalSeparator));
}

QString ClientGlobals::ToServerNumbers(const QString& text) const
{
    return Link::WithDecimalSeparator(text, OneCharacter(DecimalSeparator), OneCharacter(ServerDecimalSeparator));
}

ClientGlobals& Globals()
{
    static ClientGlobals globals;
    return globals;
}

ColourPresets& Presets()
{
    static ColourPresets presets;
    return presets;
}

void ColourPresets::Fill()
{
    static constexpr int32_t day[12] = {0x00E1EBF2, 0x00E0E0E0, 0x00C0C0C0, 0x00808080, 0x00404040, 0x0080C0FF,
                                        0x0070A0EF, 0x003050C0, 0x00304080, 0x00000040, 0x00010101, 0x00E0D1C7};
    static constexpr int32_t night[12] = {0x00C0E0FF, 0x0080C0FF, 0x000080FF, 0x004040C0, 0x00404080, 0x0070B0FF,
                                          0x006090DF, 0x001030A0, 0x00203080, 0x00000030, 0x00010101, 0x00E0D1C7};
    static constexpr int32_t gaugeDay[3] = {0x00333333, 0x00404040, 0x00010101};
    static constexpr int32_t gaugeNight[3] = {0x00112222, 0x00404040, 0x00010101};
    for (int i = 1; i <= 12; ++i) {
        PanelDayColours[i] = FrameDayColours[i] = day[i - 1];
        PanelNightColours[i] = FrameNightColours[i] = night[i - 1];
    }
    for (int i = 1; i <= 3; ++i) {
        GaugeDayColours[i] = gaugeDay[i - 1];
        GaugeNightColours[i] = gaugeNight[i - 1];
    }
}

qint64 TickCountMs()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.elapsed();
}
