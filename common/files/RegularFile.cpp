#include "common/files/RegularFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>
#include <cerrno>

namespace RegularFile {

bool Read(const QString& path, qint64 limit, QByteArray& bytes, QString* why)
{
    const auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW refuses a link in the last place of the path; O_NONBLOCK
    // keeps a FIFO from holding the open until someone writes to it.
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(errno == ELOOP    ? QStringLiteral("is a symbolic link, not followed")
                      : errno == ENOENT ? QStringLiteral("is missing")
                                        : QStringLiteral("cannot be read"));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(QStringLiteral("is not a regular file"));
    }
    QByteArray out;
    const qint64 want = limit + 1;
    out.reserve(static_cast<qsizetype>(std::min<qint64>(want, st.st_size + 1)));
    char buffer[65536];
    while (out.size() < want) {
        const qint64 chunk = std::min<qint64>(static_cast<qint64>(sizeof buffer), want - out.size());
        const ssize_t n = ::read(fd, buffer, static_cast<size_t>(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return refuse(QStringLiteral("cannot be read"));
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<qsizetype>(n));
    }
    ::close(fd);
    bytes = std::move(out);
    return true;
}

Stamp StampOf(const QString& path)
{
    struct stat st {};
    Stamp s;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return s;
    s.valid = true;
    s.size = st.st_size;
    s.mtimeNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

QString Excerpt(const QByteArray& bytes, int max)
{
    QString out;
    for (const char c : bytes.left(max))
        out += (c >= 0x20 && c < 0x7f) ? QLatin1Char(c) : QLatin1Char('?');
    return out;
}

QString Excerpt(const QString& text, int max)
{
    QString out;
    for (const QChar c : text.left(max))
        out += (c.unicode() >= 0x20 && c.unicode() < 0x7f) ? c : QLatin1Char('?');
    return out;
}

}  // namespace RegularFile
