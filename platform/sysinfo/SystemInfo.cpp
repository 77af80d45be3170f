#include "platform/sysinfo/SystemInfo.h"
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {

// A speed outside this range is a misread, not a processor.
constexpr double kMaxPlausibleMHz = 1.0e6;

int PlausibleMHz(double mhz)
{
    if (!std::isfinite(mhz) || mhz <= 0 || mhz > kMaxPlausibleMHz)
        return 0;
    return static_cast<int>(std::lround(mhz));
}

bool ReadWholeFile(const QString& path, QByteArray* contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Files under /proc and /sys report size 0; readAll reads to the end anyway.
    *contents = file.readAll();
    return true;
}

// The value text of the first "cpu MHz" line; false when there is no such line.
bool FindCpuMHzField(const QByteArray& text, QByteArray* value)
{
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != "cpu MHz")
            continue;
        *value = line.mid(colon + 1).trimmed();
        return true;
    }
    return false;
}

int MHzFromField(const QByteArray& value)
{
    bool ok = false;
    const double mhz = value.toDouble(&ok);
    return ok ? PlausibleMHz(mhz) : 0;
}

}  // namespace

int CpuSpeedFromCpuInfo(const QByteArray& procCpuInfoText)
{
    QByteArray value;
    return FindCpuMHzField(procCpuInfoText, &value) ? MHzFromField(value) : 0;
}

int ReadCpuSpeedMHz(const QString& cpuInfoPath, const QString& maxFrequencyPath)
{
    QByteArray text;
    if (!ReadWholeFile(cpuInfoPath, &text))
        return 0;
    QByteArray value;
    if (FindCpuMHzField(text, &value))
        return MHzFromField(value);

    QByteArray kiloHertz;
    if (!ReadWholeFile(maxFrequencyPath, &kiloHertz))
        return 0;
    bool ok = false;
    const double khz = kiloHertz.trimmed().toDouble(&ok);
    return ok ? PlausibleMHz(khz / 1000.0) : 0;
}

int ReadCpuSpeedMHz()
{
    return ReadCpuSpeedMHz(QStringLiteral("/proc/cpuinfo"),
                           QStringLiteral("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"));
}

QSize ScreenSizePixels()
{
    if (qGuiApp == nullptr)
        return QSize(0, 0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? QSize(0, 0) : screen->size();
}
