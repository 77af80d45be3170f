// mkgauges <folder>: writes the program-made gauge files of the sample cockpit.
// mkgauges --c172p <Default gauges folder> <folder>: writes the 3D dials of
//   the sample cockpit C172P.
#include <QCoreApplication>
#include <cstdio>

#include "tools/mkgauges/C172pGauges.h"
#include "tools/mkgauges/SampleGauges.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--c172p")) {
        if (!C172pGauges::WriteAll(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), &error)) {
            std::fprintf(stderr, "mkgauges: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    // An option is no folder: "mkgauges --help" writes nothing.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: mkgauges <gauges folder>\n"
                             "       mkgauges --c172p <Default gauges folder> <gauges folder>\n");
        return 2;
    }
    if (!SampleGauges::WriteAll(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "mkgauges: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
