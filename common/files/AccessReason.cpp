#include "common/files/AccessReason.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace AccessReason {

QString Of(int errnoValue)
{
    if (errnoValue == EACCES || errnoValue == EPERM || errnoValue == ENOENT || errnoValue == 0)
        return QStringLiteral("Check your file permissions");
    return QString::fromLocal8Bit(std::strerror(errnoValue));
}

bool FolderTakesAFile(const QString& folder, const QString& fileName, QString* why)
{
    const QString file = QDir(folder).filePath(fileName);
    const QByteArray probe = "\"test\"\r\n";
    int failure = 0;
    bool ok = false;
    {
        QFile out(file);
        errno = 0;
        // Unbuffered, so that a full disk fails the write itself.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            failure = errno;
        else if (errno = 0; out.write(probe) != probe.size())
            failure = errno != 0 ? errno : ENOSPC;
        else if (errno = 0; !out.flush())
            failure = errno;
        else {
            out.close();
            QFile in(file);
            errno = 0;
            ok = in.open(QIODevice::ReadOnly) && in.readLine().trimmed() == "\"test\"";
            if (!ok)
                failure = errno;
        }
    }
    if (QFile::exists(file) && !QFile::remove(file)) {
        if (ok)
            failure = errno;
        ok = false;
    }
    if (!ok && why)
        *why = Of(failure);
    return ok;
}

}  // namespace AccessReason
