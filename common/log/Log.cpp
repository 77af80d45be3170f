#include "common/log/Log.h"
#include "common/classic/Cp1252.h"
#include <QDateTime>
#include <QFile>

namespace {
QString& LogPath()
{
    static QString path;
    return path;
}

// "2026-12-18T09:10:11.123 ": the length of the time and its blank.
constexpr qsizetype kStampLength = 24;

bool IsStamp(const QString& line)
{
    if (line.size() < kStampLength)
        return false;
    static const char pattern[] = "dddd-dd-ddTdd:dd:dd.ddd ";
    for (qsizetype i = 0; i < kStampLength; ++i) {
        const QChar c = line.at(i);
        if (pattern[i] == 'd' ? !c.isDigit() : c != QLatin1Char(pattern[i]))
            return false;
    }
    return true;
}
}  // namespace

void Log::SetPath(const QString& path) { LogPath() = path; }

QString Log::Path() { return LogPath(); }

QString Log::TextOf(const QString& line) { return IsStamp(line) ? line.mid(kStampLength) : line; }

bool WriteLog(const QString& text)
{
    if (LogPath().isEmpty())
        return false;
    QFile f(LogPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz "));
    const QByteArray line = ToCp1252(stamp + text) + "\r\n";
    return f.write(line) == line.size();
}
