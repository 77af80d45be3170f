#include "common/paths/RuntimePaths.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace RuntimePaths {

QString RuntimeFolder()
{
    // Qt checks the folder is this user's and no one else's, and makes the
    // fallback folder when XDG_RUNTIME_DIR is not set.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!folder.isEmpty())
        return folder;
    // Qt refused the folder it found (another owner, open to others): one of
    // our own, taken only when it is ours alone.
    const QString own = QDir::tempPath() + QStringLiteral("/kordex-runtime-") + QString::number(getuid());
    const QByteArray path = QFile::encodeName(own);
    ::mkdir(path.constData(), 0700);
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
        return {};
    return own;
}

QString SimulatorLinkSocket()
{
    const QString folder = RuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/kordex-sim");
}

QString SimulatorLinkPath(const QString& name)
{
    if (name.isEmpty())
        return SimulatorLinkSocket();
    if (name.contains(QLatin1Char('/')))
        return name;
    const QString folder = RuntimeFolder();
    return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

}  // namespace RuntimePaths
