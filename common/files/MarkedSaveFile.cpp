#include "common/files/MarkedSaveFile.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>

MarkedSaveFile::MarkedSaveFile(QString path) : path_(std::move(path)) {}

MarkedSaveFile::~MarkedSaveFile() { Discard(); }

bool MarkedSaveFile::open(OpenMode mode)
{
    if (isOpen() || !(mode & WriteOnly) || (mode & (ReadOnly | Append))) {
        setErrorString(QStringLiteral("a save is opened once, for writing"));
        return false;
    }
    // A file that is a link is saved where the link points, as before.
    if (const QFileInfo info(path_); info.isSymLink() && !info.canonicalFilePath().isEmpty())
        path_ = info.canonicalFilePath();
    QByteArray name = QFile::encodeName(path_) + kMark + "XXXXXX";
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    temporary_ = QFile::decodeName(name);
    // The file keeps its access; a new one gets what a plain create gives.
    struct stat st {};
    if (::stat(QFile::encodeName(path_).constData(), &st) == 0) {
        (void)::fchmod(fd_, st.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        (void)::fchmod(fd_, 0666 & ~mask);
    }
    failed_ = false;
    return QIODevice::open(mode | Unbuffered);
}

qint64 MarkedSaveFile::writeData(const char* data, qint64 length)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd_, data + done, static_cast<size_t>(length - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            failed_ = true;
            setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
            return -1;
        }
        done += n;
    }
    return done;
}

bool MarkedSaveFile::commit()
{
    if (!isOpen() || fd_ < 0)
        return false;
    QIODevice::close();
    // The data on the disk before the rename, as a whole-file save has
    // always done; fdatasync, not fsync: a save on a window thread must not
    // wait for the file system's journal (seconds on a busy disk).
    bool ok = !failed_ && ::fdatasync(fd_) == 0;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    if (ok && ::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(path_).constData()) == 0) {
        temporary_.clear();
        return true;
    }
    setErrorString(QString::fromLocal8Bit(std::strerror(errno)));
    Discard();
    return false;
}

void MarkedSaveFile::cancelWriting() { Discard(); }

void MarkedSaveFile::Discard()
{
    if (isOpen())
        QIODevice::close();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(QFile::encodeName(temporary_).constData());
        temporary_.clear();
    }
}
