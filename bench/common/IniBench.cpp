// Key reads from settings files: the programs read their ini files key by
// key, so one read must cost about a file read, not a parse of the whole
// file nor a buffer of the size limit.
#include <benchmark/benchmark.h>
#include <QFile>
#include <QTemporaryDir>

#include "common/ini/PrivateProfile.h"

namespace {

QString SettingsFile(QTemporaryDir& dir, int keys)
{
    QByteArray text = "[Main]\r\n";
    for (int i = 0; i < keys; ++i)
        text += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i * 7) + "\r\n";
    const QString path = dir.filePath("Kordex.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

// A small file (Offsets.ini, Vantrel.ini) and one near the size limit.
void BM_KeyRead(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = SettingsFile(dir, static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PrivateProfile::GetString("Main", "Key" + QString::number(i++ % 20), path));
    }
}
BENCHMARK(BM_KeyRead)->Arg(20)->Arg(60000);

}  // namespace
