#include "TestSupport.h"
#include <sys/mount.h>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QThread>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include "common/log/Log.h"

RegionalGuard::RegionalGuard(QChar decimal, QChar thousands) : saved_(Regional::Current())
{
    Regional::Current().Decimal = decimal;
    Regional::Current().Thousands = thousands;
}

RegionalGuard::~RegionalGuard() { Regional::Current() = saved_; }

bool WaitFor(const std::function<bool()>& condition, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    return true;
}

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

QStringList SqlStatements(const QString& scriptPath)
{
    QFile file(scriptPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + scriptPath.toStdString());
    QString text = QString::fromUtf8(file.readAll());
    text.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
    QStringList statements;
    for (const QString& s : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty())
            statements.append(s);
    return statements;
}

ImageDifference CompareImages(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    long long sum = 0;
    long long off = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int dr = std::abs(qRed(p[col]) - qRed(q[col]));
            const int dg = std::abs(qGreen(p[col]) - qGreen(q[col]));
            const int db = std::abs(qBlue(p[col]) - qBlue(q[col]));
            sum += dr + dg + db;
            off += (dr > 48 || dg > 48 || db > 48) ? 1 : 0;
        }
    }
    const double pixels = static_cast<double>(x.width()) * x.height();
    return {static_cast<double>(sum) / (pixels * 3), static_cast<double>(off) / pixels};
}

QString AiracWithOstendRunway(const QString& folder)
{
    const QString airac = folder + QStringLiteral("/airac");
    CopyTree(FixturePath(QStringLiteral("airac")), airac);
    QFile runways(airac + QStringLiteral("/wpNavApt.txt"));
    if (!runways.open(QIODevice::Append))
        throw std::runtime_error("cannot extend " + runways.fileName().toStdString());
    runways.write("OSTEND                  EBOS26 10499263 51.196000   2.890000109.10263   13\r\n");
    return airac;
}

bool RunRequiresGl() { return qEnvironmentVariableIntValue("KX_REQUIRE_GL") != 0; }

QString LogText(const QByteArray& bytes)
{
    QStringList lines = QString::fromLatin1(bytes).split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = Log::TextOf(line);
    return lines.join(QLatin1Char('\n'));
}

std::vector<QRect> InkRuns(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& ink)
{
    std::vector<QRect> runs;
    QRect run;
    for (int x = area.left(); x <= area.right() + 1; ++x) {
        int top = -1, bottom = -1;
        if (x <= area.right())
            for (int y = area.top(); y <= area.bottom(); ++y)
                if (image.rect().contains(x, y) && ink(image.pixelColor(x, y))) {
                    if (top < 0)
                        top = y;
                    bottom = y;
                }
        if (top >= 0) {
            run |= QRect(x, top, 1, bottom - top + 1);
        } else if (!run.isNull()) {
            runs.push_back(run);
            run = QRect();
        }
    }
    return runs;
}

SmallDisk::SmallDisk(int kilobytes)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
    mounted_ = ::mount("kxtest", QFile::encodeName(Path()).constData(), "tmpfs", 0, options.constData()) == 0;
    if (!mounted_)
        std::fprintf(stderr, "SmallDisk: mount: %s\n", std::strerror(errno));
}

SmallDisk::~SmallDisk()
{
    if (mounted_)
        ::umount2(QFile::encodeName(Path()).constData(), MNT_DETACH);
}

void SmallDisk::Fill() const
{
    QFile fill(Path() + "/.fill");
    if (!fill.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'f');
    while (fill.write(block) == block.size()) {
    }
    // The last bytes that a whole block did not fit.
    while (fill.write("f", 1) == 1) {
    }
}

void SmallDisk::Free() const { QFile::remove(Path() + "/.fill"); }

void SmallDisk::ReadOnly(bool on) const
{
    ::mount("kxtest", QFile::encodeName(Path()).constData(), "tmpfs", MS_REMOUNT | (on ? MS_RDONLY : 0), nullptr);
}
