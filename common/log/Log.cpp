#include "common/log/Log.h"
#include "common/classic/Cp1252.h"
#include <QFile>

namespace {
QString& LogPath()
{
    static QString path;
    return path;
}
}  // namespace

void Log::SetPath(const QString& path) { LogPath() = path; }

QString Log::Path() { return LogPath(); }

bool WriteLog(const QString& text)
{
    if (LogPath().isEmpty())
        return false;
    QFile f(LogPath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray line = ToCp1252(text) + "\r\n";
    return f.write(line) == line.size();
}
