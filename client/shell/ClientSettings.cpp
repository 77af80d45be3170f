#include "client/shell/ClientSettings.h"
#include <algorithm>
#include <cmath>
#include "common/classic/Conversions.h"
#include "common/classic/Regional.h"
#include "common/classic/RuntimeError.h"
#include "common/ini/clsIniRw.h"

int PanelTickIntervalFor(int procSpeedMHz)
{
    if (procSpeedMHz <= 0)
        return 333;
    const double ms = RoundHalfEven(46600.0 / procSpeedMHz);
    return static_cast<int>(std::clamp(ms, 100.0, 333.0));
}

int32_t SettingNumber(const QString& text)
{
    const double v = Val(text);
    if (!std::isfinite(v))
        return 0;
    const double whole = std::trunc(std::clamp(v, double{INT32_MIN}, double{INT32_MAX}));
    return static_cast<int32_t>(whole);
}

void PanelGeometry::Correct()
{
    if (Left < -200000) {
        Left = 0;
        Width = 15360;
        Height = 11520;
    }
    if (Top < -200000)
        Top = 0;
}

SettingsReader::SettingsReader(QString file, QString section) : file_(std::move(file)), section_(std::move(section)) {}

QString SettingsReader::Text(const QString& key) const { return clsIniRw().ReadKey(section_, key, file_).ToText(); }

bool SettingsReader::TryNumber(const QString& key, int32_t* value) const
{
    const Variant v = clsIniRw().ReadKey(section_, key, file_);
    if (!v.IsNumber())
        return false;
    const double d = v.ToDouble();
    if (!std::isfinite(d) || d < INT32_MIN || d > INT32_MAX)
        return false;
    try {
        *value = CLng(d);
    } catch (const RuntimeError&) {
        return false;
    }
    return true;
}

int32_t SettingsReader::Number(const QString& key, int32_t defaultValue, int32_t min, int32_t max)
{
    int32_t v = 0;
    if (TryNumber(key, &v) && v >= min && v <= max)
        return v;
    fallbacks_ << QStringLiteral("%1 is missing or not a valid number, using %2").arg(key).arg(defaultValue);
    return defaultValue;
}

SettingsWriter::SettingsWriter(const QString& file, QString section) : batch_(file), section_(std::move(section)) {}

void SettingsWriter::Set(const QString& key, const Variant& value)
{
    if (!batch_.WriteKey(section_, key, value))
        refused_ << key;
}

bool SettingsWriter::Store() { return batch_.IsOpen() && batch_.Commit(); }
