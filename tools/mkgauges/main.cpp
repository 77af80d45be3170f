// mkgauges <folder>: writes the program-made gauge files of the sample cockpit.
#include <QCoreApplication>
#include <cstdio>

#include "tools/mkgauges/SampleGauges.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An option is no folder: "mkgauges --help" writes nothing.
    if (argc != 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: mkgauges <gauges folder>\n");
        return 2;
    }
    QString error;
    if (!SampleGauges::WriteAll(QString::fromLocal8Bit(argv[1]), &error)) {
        std::fprintf(stderr, "mkgauges: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
