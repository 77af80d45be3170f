// mkgauges FOLDER: writes the program-made gauge files of the sample cockpit.
// mkgauges --c172p DEFAULT_GAUGES FOLDER: writes the 3D dials of the sample
//   cockpit C172P.
// mkgauges --pfd-mask FILE: writes the sample PFD's mask picture (a PNG).
#include <QCoreApplication>
#include <cstdio>
#include "common/cli/ToolCommandLine.h"

#include "tools/mkgauges/C172pGauges.h"
#include "tools/mkgauges/SampleGauges.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine line(
        QStringLiteral("mkgauges"),
        QStringLiteral("Writes the program-made gauge files of the sample cockpit into FOLDER; with "
                       "--c172p, the C172P's dials, made from the Default cockpit's gauges folder."),
        {QStringLiteral("FOLDER"), QStringLiteral("--c172p DEFAULT_GAUGES FOLDER"), QStringLiteral("--pfd-mask FILE")},
        1, 2);
    const QCommandLineOption c172p(QStringLiteral("c172p"), QStringLiteral("Write the C172P cockpit's dials."));
    line.AddOption(c172p);
    const QCommandLineOption mask(QStringLiteral("pfd-mask"), QStringLiteral("Write the sample PFD's mask picture."));
    line.AddOption(mask);
    line.Process(QCoreApplication::arguments());
    const QStringList args = line.Arguments();
    QString error;
    if (line.IsSet(c172p)) {
        if (args.size() != 2)
            line.Fail(QStringLiteral("--c172p takes the Default gauges folder and the folder to write"));
        if (!C172pGauges::WriteAll(args[0], args[1], &error)) {
            std::fprintf(stderr, "mkgauges: %s\n", qPrintable(error));
            return 1;
        }
        return 0;
    }
    if (line.IsSet(mask)) {
        if (args.size() != 1)
            line.Fail(QStringLiteral("--pfd-mask takes the picture's file"));
        if (!SampleGauges::PfdMask().save(args[0], "PNG")) {
            std::fprintf(stderr, "mkgauges: %s: cannot write it\n", qPrintable(args[0]));
            return 1;
        }
        return 0;
    }
    if (args.size() != 1)
        line.Fail("unexpected argument '" + args[1] + "'");
    if (!SampleGauges::WriteAll(args[0], &error)) {
        std::fprintf(stderr, "mkgauges: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
