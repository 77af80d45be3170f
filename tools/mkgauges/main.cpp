// mkgauges <folder>: writes the program-made gauge files of the sample cockpit.
#include "common/cli/ToolCommandLine.h"
#include <QCoreApplication>
#include <cstdio>

#include "tools/mkgauges/SampleGauges.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ToolCommandLine line(QStringLiteral("mkgauges"),
                         QStringLiteral("Writes the program-made gauge files of the sample cockpit into FOLDER."),
                         {QStringLiteral("FOLDER")}, 1, 1);
    line.Process(QCoreApplication::arguments());
    QString error;
    if (!SampleGauges::WriteAll(line.Arguments().first(), &error)) {
        std::fprintf(stderr, "mkgauges: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
