#include "platform/hwrpc/HwSocketPath.h"
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>

namespace HwSocketPath {

QString Folder()
{
    const QString configured = qEnvironmentVariable("KX_HW_DIR");
    if (!configured.isEmpty())
        return configured;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty())
        return runtime + QStringLiteral("/vantrel");
    return QStringLiteral("/tmp/vantrel-%1").arg(getuid());
}

QString SocketPath() { return Folder() + QStringLiteral("/hardware"); }

bool PrepareFolder(const QString& folder, QString* error)
{
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) {
        *error = folder + QStringLiteral(": cannot create the folder");
        return false;
    }
    struct stat st {};
    // lstat: a link planted in place of the folder is refused, not followed.
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        *error = folder + QStringLiteral(": not a folder");
        return false;
    }
    if (st.st_uid != ::getuid()) {
        // Someone made the folder first (the fallback lies in the shared
        // temporary folder): nothing of it is trusted or used.
        *error = folder + QStringLiteral(
                              ": belongs to another user, so the hardware interface stays off "
                              "(remove the folder or set XDG_RUNTIME_DIR)");
        return false;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0) {
        *error = folder + QStringLiteral(": others may enter it and its mode cannot be changed");
        return false;
    }
    return true;
}

}  // namespace HwSocketPath
