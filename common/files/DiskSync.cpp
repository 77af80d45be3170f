#include "common/files/DiskSync.h"
#include <fcntl.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

std::function<void(const QString&)>& Observer()
{
    static std::function<void(const QString&)> observer;
    return observer;
}

bool Sync(const QString& path, int flags, bool dataOnly, QString* why)
{
    if (Observer())
        Observer()(path);
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    bool ok = fd >= 0 && (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!ok && why)
        *why = QString::fromLocal8Bit(std::strerror(error));
    return ok;
}

}  // namespace

namespace DiskSync {

bool File(const QString& path, QString* why) { return Sync(path, O_RDONLY, true, why); }

bool Folder(const QString& path, QString* why) { return Sync(path, O_RDONLY | O_DIRECTORY, false, why); }

void SetObserver(std::function<void(const QString& path)> observer) { Observer() = std::move(observer); }

}  // namespace DiskSync
