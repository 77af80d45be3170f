#include "common/helpers/modMainHelpers.h"
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>
#include "common/classic/NumberText.h"

namespace modMain {

namespace {

// The constant the geometry has always used, kept so results match the old
// route files to the last digit.
constexpr double kHalfPi = 1.5707963267949;

}  // namespace

QString StripFolder(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('\\')) + 1); }

QString SplitPath(const QString& path, QString& name)
{
    const qsizetype split = path.lastIndexOf(QLatin1Char('\\')) + 1;
    name = path.mid(split);
    return path.left(split);
}

bool FileExists(const QString& path)
{
    QString unixPath = path;
    unixPath.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype slash = unixPath.lastIndexOf(QLatin1Char('/'));
    const QString pattern = unixPath.mid(slash + 1);
    // Dot files are what Linux hides; the Windows listing never counted hidden files.
    if (pattern.isEmpty() || pattern.startsWith(QLatin1Char('.')))
        return false;

    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?'))) {
        // isFile() is false for folders, devices, sockets and broken links.
        return QFileInfo(unixPath).isFile();
    }

    // Only * and ? are wildcards here; QDir's own filters would also read
    // brackets, which are ordinary characters in these names.
    QString expression;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('*'))
            expression += QLatin1String(".*");
        else if (c == QLatin1Char('?'))
            expression += QLatin1Char('.');
        else
            expression += QRegularExpression::escape(QString(c));
    }
    const QRegularExpression matcher(QRegularExpression::anchoredPattern(expression));
    const QDir dir(slash < 0 ? QStringLiteral(".") : unixPath.left(slash + 1));
    const QStringList files = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    return std::any_of(files.begin(), files.end(), [&](const QString& name) { return matcher.match(name).hasMatch(); });
}

bool IsImageFile(const QString& path)
{
    const QString name = StripFolder(path);
    if (name.isEmpty() || name == QLatin1String("0"))
        return false;
    if (!FileExists(path))
        return false;
    const QString extension = path.right(3);
    return extension == QLatin1String("gif") || extension == QLatin1String("jpg") ||
           extension == QLatin1String("png") || extension == QLatin1String("bmp");
}

QString GetCommonFilesFolder() { return QString(); }

Variant GetMyDocumentsFolder()
{
    return Variant::FromText(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString NextItem(QString& line, QChar separator)
{
    const qsizetype at = line.indexOf(separator);
    if (at < 0)
        return line;
    const QString item = line.left(at);
    line.remove(0, at + 1);
    return item;
}

QString TextAfter(const QString& text, QChar separator)
{
    const qsizetype at = text.indexOf(separator);
    return at < 0 ? text : text.mid(at + 1);
}

QString ReplaceChar(const QString& text, QChar find, const QString& replacement)
{
    QString result = text;
    return result.replace(find, replacement);
}

QString NumberToDotText(float value) { return SingleText(value).replace(QLatin1Char(','), QLatin1Char('.')); }

float EstimateTextWidth(const QString& text, float /*width*/, float extra)
{
    constexpr float kCharacterWidth = 0.087975f;
    double estimate = static_cast<double>(text.size() - 1) * kCharacterWidth - 1.31 + extra;
    if (text.contains(QLatin1Char(' ')))
        estimate -= 0.05;
    return static_cast<float>(estimate);
}

float FahrenheitToCelsius(float fahrenheit) { return static_cast<float>(std::trunc((fahrenheit - 32.0f) / 1.8)); }

float CelsiusToFahrenheit(float celsius) { return static_cast<float>(std::trunc(celsius * 1.8 + 32.0)); }

Variant ArcCos(double& x)
{
    if (x == 1.0)
        return Variant::FromDouble(0.0);
    if (x <= -1.0)
        x = -0.999999999;
    else if (x > 1.0)
        x = 0.9999999999;
    return Variant::FromDouble(kHalfPi - std::atan(x / std::sqrt(1.0 - x * x)));
}

Variant ArcSin(const Variant& x)
{
    const double value = x.ToDouble();
    if (value == 1.0)
        return Variant::FromDouble(kHalfPi);
    if (value == -1.0)
        return Variant::FromDouble(-kHalfPi);
    if (value > -1.0 && value < 1.0)
        return Variant::FromDouble(std::atan(value / std::sqrt(1.0 - value * value)));
    return Variant();
}

void SortAngles(std::span<float> angles, float startGap, int16_t count)
{
    if (angles.empty())
        return;
    const std::size_t last = std::min<std::size_t>(count < 0 ? 0 : static_cast<std::size_t>(count), angles.size() - 1);
    // The callers pass 90 or 180; any start works, the gap only sets the pace.
    std::size_t gap = 1;
    if (startGap / 2.0f > 1.0f)
        gap = static_cast<std::size_t>(std::min<float>(startGap / 2.0f, static_cast<float>(last)));
    gap = std::max<std::size_t>(gap, 1);
    // Gapped insertion passes; the last pass with gap 1 leaves the range sorted
    // whatever gap the caller started from.
    for (;;) {
        for (std::size_t i = 1 + gap; i <= last; ++i) {
            const float value = angles[i];
            std::size_t j = i;
            while (j >= 1 + gap && angles[j - gap] > value) {
                angles[j] = angles[j - gap];
                j -= gap;
            }
            angles[j] = value;
        }
        if (gap == 1)
            break;
        gap /= 2;
    }
}

}  // namespace modMain
