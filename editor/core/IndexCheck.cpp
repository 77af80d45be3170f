#include "editor/core/IndexCheck.h"
#include <QLocale>
#include <cmath>
#include <limits>

namespace NumberBox {

std::optional<double> Real(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<float> Single(const QString& text)
{
    const std::optional<double> value = Real(text);
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(*value);
}

namespace {

template <typename T>
std::optional<T> Whole(const QString& text)
{
    const std::optional<double> value = Real(text);
    if (!value)
        return std::nullopt;
    const double rounded = std::nearbyint(*value);
    if (rounded < std::numeric_limits<T>::min() || rounded > std::numeric_limits<T>::max())
        return std::nullopt;
    return static_cast<T>(rounded);
}

}  // namespace

std::optional<int16_t> Int16(const QString& text) { return Whole<int16_t>(text); }

std::optional<int32_t> Int32(const QString& text) { return Whole<int32_t>(text); }

QString Text(double value) { return QLocale().toString(value, 'g', 15).remove(QLocale().groupSeparator()); }

QString Text(float value)
{
    return QLocale().toString(static_cast<double>(value), 'g', 7).remove(QLocale().groupSeparator());
}

}  // namespace NumberBox

int16_t IndexCheck::Check(const QString& text, int16_t count)
{
    const std::optional<int16_t> value = NumberBox::Int16(text);
    if (!value)
        return 0;
    int result = *value < 0 ? count - 1 : *value;
    if (result > count - 1)
        result = 0;
    return static_cast<int16_t>(result);
}
