// The conversion of one older panel whose gauge files are garbled: the input,
// cut at form feeds, becomes the panel file and the gauge files the
// conversion reads and writes. It must end, write nothing outside the
// cockpit, and make no gauge file the panel lacks.
#include <QDir>
#include <QFile>
#include <cstdlib>
#include "common/cockpits/PanelImport.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
const char* const kFiles[] = {"panel1.ini",         "gauges1/Alti.ini",  "gauges1/Verti.ini", "gauges1/Asi.ini",
                              "gauges1/Oil1.ini",   "gauges1/Volts.ini", "gauges1/pfd.ini",   "gauges1/nd1.ini",
                              "gauges1/RadAlt.ini", "gauges1/hori.ini"};

void Write(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::Start();
    const QString home = Fuzz::Folder() + QStringLiteral("/home");
    static const bool installed = [&] {
        QDir().mkpath(home + QStringLiteral("/NwGauges"));
        const QByteArray gauge = "[Meta]\r\nGaugeName=new\r\n[Panel]\r\nTop=1\r\nLeft=2\r\nHeight=3\r\nWidth=4\r\n";
        for (const char* f : {"RadAlt.ini", "Vor1.ini", "Vor2.ini", "Alti.ini", "hsind.ini", "Turnc.ini", "ApGa.cfg"})
            Write(home + QStringLiteral("/NwGauges/") + QLatin1String(f), gauge);
        for (int e = 1; e <= 4; ++e) {
            Write(home + QStringLiteral("/NwGauges/VoltsEng%1.ini").arg(e), gauge);
            Write(home + QStringLiteral("/NwGauges/AmpsEng%1.ini").arg(e), gauge);
        }
        return true;
    }();
    (void)installed;
    const QString cockpit = home + QStringLiteral("/temp/classic");
    QDir(home + QStringLiteral("/temp")).removeRecursively();
    QDir().mkpath(cockpit + QStringLiteral("/gauges1"));
    const QList<QByteArray> parts = Fuzz::Bytes(data, size).split('\f');
    const qsizetype count = std::min<qsizetype>(parts.size(), std::size(kFiles));
    for (qsizetype i = 0; i < count; ++i)
        Write(cockpit + QLatin1Char('/') + QLatin1String(kFiles[i]), parts[i]);

    PanelImport import(home);
    import.ConvertAll();

    // Every gauge file now there was there before, or is one the import adds.
    const QStringList added = {"VoltsEng1.ini", "VoltsEng2.ini", "VoltsEng3.ini", "VoltsEng4.ini", "AmpsEng1.ini",
                               "AmpsEng2.ini",  "AmpsEng3.ini",  "AmpsEng4.ini",  "ApGa.cfg"};
    for (const QString& file : QDir(cockpit + QStringLiteral("/gauges1")).entryList(QDir::Files)) {
        bool known = added.contains(file);
        for (qsizetype i = 1; i < count && !known; ++i)
            known = QStringLiteral("gauges1/") + file == QLatin1String(kFiles[i]);
        if (!known)
            std::abort();
    }
    return 0;
}
