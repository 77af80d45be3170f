#include "peers/simend/LinkListener.h"
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>

QString LinkSocketPath(const QString& name)
{
    return name.startsWith(QLatin1Char('/')) ? name : QDir::tempPath() + QLatin1Char('/') + name;
}

bool ListenOnLink(QLocalServer& server, const QString& name, QString* error)
{
    if (name.isEmpty()) {
        *error = QStringLiteral("no socket name (no runtime folder for the default one)");
        return false;
    }
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(200)) {
        *error = "another simulator answers at " + name;
        return false;
    }
    const QString path = LinkSocketPath(name);
    const QByteArray encoded = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(encoded.constData(), &st) == 0) {
        if (!S_ISSOCK(st.st_mode) || st.st_uid != ::getuid()) {
            *error = path + " exists and is not a socket of this user's; not replaced";
            return false;
        }
        ::unlink(encoded.constData());
    }
    if (!server.listen(name)) {
        *error = server.errorString();
        return false;
    }
    return true;
}
