// mkgauges FOLDER: writes the program-made gauge files of the sample cockpit.
// mkgauges --c172p DEFAULT_GAUGES FOLDER: writes the 3D dials of the sample
//   cockpit C172P.
// mkgauges --pictures GBMP: writes the mask pictures of the PFD and the
//   expanded ND into the picture folder GBMP of the sample program folder.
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
        {QStringLiteral("FOLDER"), QStringLiteral("--c172p DEFAULT_GAUGES FOLDER"), QStringLiteral("--pictures GBMP")},
        1, 2);
    const QCommandLineOption c172p(QStringLiteral("c172p"), QStringLiteral("Write the C172P cockpit's dials."));
    line.AddOption(c172p);
    const QCommandLineOption mask(QStringLiteral("pictures"),
                                  QStringLiteral("Write the glass displays' mask pictures into the picture folder."));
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
            line.Fail(QStringLiteral("--pictures takes the picture folder"));
        if (!SampleGauges::WritePictures(args[0], &error)) {
            std::fprintf(stderr, "mkgauges: %s\n", qPrintable(error));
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
