#include "ProcessLoad.h"
#include <QDir>
#include <QFile>
#include <QList>
#include <ctime>

namespace {

QByteArray ReadSmall(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

qint64 NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

ProcessLoad::Sample ProcessLoad::Take(qint64 pid)
{
    Sample s;
    s.atNs = NowNs();
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // schedstat: time on a core (ns), time waiting for one (ns), runs.
        const QList<QByteArray> f = ReadSmall(tasks + "/" + tid + "/schedstat").simplified().split(' ');
        if (f.size() < 3)
            continue;
        QString name = QString::fromLocal8Bit(ReadSmall(tasks + "/" + tid + "/comm").trimmed());
        // Numbered threads of one pool ("llvmpipe-3") count as one name.
        while (!name.isEmpty() && (name.back().isDigit() || name.back() == QLatin1Char('-')))
            name.chop(1);
        Thread t{f[0].toDouble(), f[2].toDouble()};
        Thread& sum = s.byName[name.isEmpty() ? QStringLiteral("?") : name];
        sum.runNs += t.runNs;
        sum.runs += t.runs;
        s.total.runNs += t.runNs;
        s.total.runs += t.runs;
    }
    return s;
}

ProcessLoad::Figures ProcessLoad::Between(const Sample& a, const Sample& b)
{
    Figures f;
    const double seconds = static_cast<double>(b.atNs - a.atNs) / 1e9;
    if (seconds <= 0)
        return f;
    for (const auto& [name, t] : b.byName) {
        const auto before = a.byName.find(name);
        const Thread from = before == a.byName.end() ? Thread{} : before->second;
        Thread d{std::max(0.0, t.runNs - from.runNs) / seconds, std::max(0.0, t.runs - from.runs) / seconds};
        f.byName[name] = d;
        f.corePercent += d.runNs / 1e7;
        f.wakeupsPerSecond += d.runs;
    }
    return f;
}
