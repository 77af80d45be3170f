#include "TestSupport.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>
#include <stdexcept>

RegionalGuard::RegionalGuard(QChar decimal, QChar thousands) : saved_(Regional::Current())
{
    Regional::Current().Decimal = decimal;
    Regional::Current().Thousands = thousands;
}

RegionalGuard::~RegionalGuard() { Regional::Current() = saved_; }

TempFolder::TempFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::File(const QString& relative) const { return dir_.filePath(relative); }

void TempFolder::Write(const QString& relative, const QByteArray& bytes) const
{
    const QString path = File(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QByteArray TempFolder::Read(const QString& relative) const
{
    QFile f(File(relative));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TempFolder::Exists(const QString& relative) const { return QFileInfo::exists(File(relative)); }

static QString EnvFolder(const char* name, const char* fallback)
{
    const char* v = std::getenv(name);
    return QString::fromLocal8Bit(v ? v : fallback);
}

QString FixturePath(const QString& relative)
{
    return EnvFolder("KX_FIXTURES", KX_SOURCE_DIR "/tests/fixtures") + "/" + relative;
}

QString DataPath(const QString& relative) { return EnvFolder("KX_DATA", KX_SOURCE_DIR "/data") + "/" + relative; }

void CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + "/" + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
}
