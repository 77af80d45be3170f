#include "common/fmsfiles/FmsLineFile.h"

#include <QFile>
#include <cmath>
#include "common/files/MarkedSaveFile.h"
#include "common/files/RegularFile.h"

#include "common/classic/Cp1252.h"
#include "common/classic/NumberText.h"

namespace FmsLineFile {

QString FirstItem(const QByteArray& bytes)
{
    QByteArray item = bytes;
    const qsizetype end = item.indexOf(',');
    if (end >= 0)
        item.truncate(end);
    for (char c : {'\r', '\n'}) {
        const qsizetype e = item.indexOf(c);
        if (e >= 0)
            item.truncate(e);
    }
    item = item.trimmed();
    if (item.size() >= 2 && item.startsWith('"') && item.endsWith('"'))
        item = item.mid(1, item.size() - 2).trimmed();
    return FromCp1252(item);
}

QString ReadFirstItem(const QString& path)
{
    // A link planted in the share is not followed.
    QByteArray bytes;
    if (!RegularFile::Read(path, kMaxBytes, bytes))
        return {};
    if (bytes.size() > kMaxBytes)
        return {};
    return FirstItem(bytes);
}

std::optional<int> ParseNumber(const QString& item, int min, int max)
{
    bool ok = false;
    const double v = item.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v != std::floor(v) || v < min || v > max)
        return std::nullopt;
    return static_cast<int>(v);
}

std::optional<QString> ParseIdent(const QString& item)
{
    const QString t = item.trimmed();
    if (t.isEmpty() || t.size() > kMaxIdent)
        return std::nullopt;
    for (QChar c : t) {
        const bool plain =
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('/') || c == QLatin1Char('-');
        if (!plain)
            return std::nullopt;
    }
    return t;
}

QString NumberLine(int value) { return PrintNumberText(value, false); }

bool Write(const QString& path, const QString& line, QString& error)
{
    MarkedSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = ToCp1252(line) + "\r\n";
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}

}  // namespace FmsLineFile
